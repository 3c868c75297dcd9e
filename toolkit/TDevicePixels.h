#pragma once

#include <QRect>
#include <QTransform>

#include "toolkit/TRect.h"

class QPainter;

/// Draws on a painter in the pixels of its device for as long as it lives: the painter's
/// coordinates are device pixels, whatever the device pixel ratio and the offset of the widget
/// being painted. On a high-DPI screen the controls lay themselves out in logical pixels, but a
/// picture copied pixel for pixel (the row buffer, an icon scaled by a whole factor) must land on
/// the device's own pixel grid to stay sharp.
class TDevicePixels {
public:
    explicit TDevicePixels(QPainter& painter);
    ~TDevicePixels();
    TDevicePixels(const TDevicePixels&) = delete;
    TDevicePixels& operator=(const TDevicePixels&) = delete;

    /// The device pixels that a fill of the logical rectangle `rect` covers on `painter`: each
    /// edge is mapped to the device and rounded as the painter rounds the edges of a fill, so
    /// that rectangles that meet in logical pixels meet in device pixels too.
    static QRect DeviceRect(const QPainter& painter, const TRect& rect);
    /// The number of device pixels to one logical pixel on `painter` (1 on an ordinary screen).
    static qreal Ratio(const QPainter& painter);
    /// The whole factor by which a picture drawn on `painter` is enlarged so that it stays sharp:
    /// the ratio rounded down, at least 1.
    static int WholeScale(const QPainter& painter);

private:
    QPainter& painter_;
    QTransform world_;
};
