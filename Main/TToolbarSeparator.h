#pragma once

#include <QWidget>

/// The gap between groups of toolbar buttons: six pixels wide with an etched line in the middle.
class TToolbarSeparator : public QWidget {
    Q_OBJECT
public:
    explicit TToolbarSeparator(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    /// Follows the toolbar when it is docked at a side edge and its buttons run downwards.
    void SetOrientation(Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_ = Qt::Horizontal;
};
