#pragma once

#include <QScrollArea>

/// A scroll box whose scroll range is the extent of the controls it shows: a hidden control
/// takes no room, so that hiding the only picture leaves nothing to scroll.
class TScrollBox : public QScrollArea {
    Q_OBJECT

public:
    explicit TScrollBox(QWidget* parent = nullptr);

    /// Places `control` at the top-left corner of the scrolled area; the box takes it over.
    void AddControl(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitClient();

    QWidget* client_;
};
