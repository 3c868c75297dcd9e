#pragma once

#include <QObject>

#include "toolkit/TColor.h"

class QWidget;

/// Gives a widget a fixed surface colour and the text colour that goes with it, and gives them
/// again whenever the desktop's palette changes, so that a system colour follows the theme and
/// no text on the surface is ever light on light or dark on dark.
class TSurfaceColor : public QObject {
    Q_OBJECT

public:
    /// Colours `widget` with `color` for as long as the widget lives; the widget owns this.
    TSurfaceColor(QWidget* widget, TColor color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    QWidget* widget_;
    TColor color_;
};
