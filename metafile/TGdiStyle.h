#pragma once

#include <QBrush>
#include <QPen>
#include <QTransform>

#include "metafile/TGdiBrush.h"
#include "metafile/TGdiPen.h"

/// Turns the pens and brushes of a metafile into Qt's, for drawing in image pixels.
class TGdiStyle {
public:
    /// The longest dash or gap drawn, in pixels; longer ones fill any image the players make.
    static constexpr double MaxDash = 16384;

    /// The pen, with its width mapped from logical units through toImage; a cosmetic pen (width
    /// 0) and any pen thinner than a pixel are one pixel wide.
    static QPen Pen(const TGdiPen& pen, const QTransform& toImage);
    /// Whether a transform maps circles onto circles, so that a pen's width in pixels is one
    /// number: it turns, mirrors and scales alike in every direction.
    static bool KeepsCircles(const QTransform& toImage);
    /// The brush; a monochrome pattern takes the text colour for its pixels of 0 and the
    /// background colour for those of 1.
    static QBrush Brush(const TGdiBrush& brush, const QColor& text, const QColor& background);

private:
    /// The dash pattern of a user-defined style in Qt's terms, for a pen drawn
    /// width pixels wide with pixelsPerUnit image pixels to one of its units; empty for the other
    /// styles and for patterns with no length at all, which draw solid.
    static QList<qreal> DashPattern(const TGdiPen& pen, double pixelsPerUnit, double width);
};
