#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include "metafile/TDeviceContext.h"
#include "metafile/TPathCutter.h"
#include "metafile/TTextRun.h"

/// Draws the text of text-out records. Text is laid out in image pixels and stays upright
/// whichever way the mapping turns the y axis, as on Windows; the font's escapement turns it.
class TTextPainter {
public:
    /// Draws a run with the context's font, colours and alignment. toImage maps logical units to
    /// image pixels; the baseline turns by the font's escapement and by worldAngle, in degrees
    /// clockwise as seen. With the update-position alignment the run starts at the context's
    /// current position and moves it past the text. Its rectangles go through cutter.
    static void Draw(QPainter& painter, TDeviceContext& dc, const QTransform& toImage,
                     const TTextRun& run, double worldAngle, const TPathCutter& cutter);

private:
    /// The pixel size of a logical font, with yScale image pixels to a logical unit.
    static int PixelSize(const TGdiFont& font, double yScale);
    /// The font of a logical font, stretched to its width when it gives one.
    static QFont Font(const TGdiFont& font, double xScale, double yScale);
    /// Where the run's baseline starts relative to its reference point, for an alignment.
    static QPointF Origin(uint32_t textAlign, double width, const QFontMetricsF& metrics);
};
