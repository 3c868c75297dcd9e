#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QRegion>

/// Counts what drawing the records of one file costs, so that a small file that asks for much
/// fails in well under a second instead of keeping the window busy for minutes.
///
/// Each record is charged, before it is drawn, what drawing it really costs, in units of about a
/// nanosecond on a desktop of 2020: a fixed cost for the call; for fills, the pixels they cover
/// and the rows their edges cross; for lines, their length in pixels and the area a wide pen
/// covers; for text, the area of its glyphs; for bitmaps, the pixels they cover; for clipping,
/// the rows the clipping path's edges cross and the rectangles of the region it makes, and for
/// every record drawn under a clipping region, the rectangles of it on the rows the record covers.
/// Once the records together have cost TMetafileLimits::MaxWork, the next charge throws
/// EInvalidGraphic.
class TPaintBudget {
public:
    /// Every drawing record.
    static constexpr double CallCost = 1'000;
    /// A pixel covered by a fill that Qt draws, and one that the scan converter draws.
    static constexpr double PixelCost = 0.5;
    static constexpr double ConvertedPixelCost = 12;
    /// A row crossed by an edge of a fill or of a clipping path. The scan converter's work is
    /// charged as it costs under the fuzzers' instrumentation, which slows it down twentyfold,
    /// so that no file keeps even a fuzzing build busy for long; Qt's own work runs at full
    /// speed there.
    static constexpr double EdgeRowCost = 300;
    /// A pixel of the length of an anti-aliased line one pixel wide, and of a wider one, whose
    /// pen adds a pixel of its width; a segment of a line.
    static constexpr double ThinLengthCost = 60;
    static constexpr double WideLengthCost = 80;
    static constexpr double WidthCost = 1;
    static constexpr double SegmentCost = 300;
    /// A pixel of the square of a glyph's height, and a character.
    static constexpr double GlyphPixelCost = 4;
    static constexpr double CharacterCost = 300;
    /// A pixel a bitmap covers, and a pixel of a bitmap decoded, charged as the instrumented
    /// decoder costs.
    static constexpr double BitmapPixelCost = 2.5;
    static constexpr double DecodedPixelCost = 16;
    /// A rectangle of a clipping region made, and one that a row of a record drawn under it
    /// crosses.
    static constexpr double RegionRectCost = 50;
    static constexpr double ClippedRectCost = 5;

    /// A budget for drawing into an image of the given rectangle.
    explicit TPaintBudget(const QRectF& image) : image_(image) {}

    /// The pixels of the image that a rectangle covers.
    double Covered(const QRectF& bounds) const;
    /// Charges a fill of the given bounds whose edges cross edgeRows rows, drawn by Qt or by the
    /// scan converter.
    void ChargeFill(const QRectF& bounds, double edgeRows, bool converted);
    /// Charges a line of the given length in pixels, in segments, drawn width pixels wide.
    void ChargeStroke(double length, double segments, double width);
    /// Charges characters of text whose glyphs are side pixels high.
    void ChargeText(double characters, double side);
    /// Charges a bitmap drawn over bounds.
    void ChargeBitmap(const QRectF& bounds);
    /// Charges the decoding of a bitmap of the given pixels, before it is decoded.
    void ChargeDecode(double pixels);
    /// Charges the making of a clipping region of rects rectangles from a path whose edges
    /// cross edgeRows rows.
    void ChargeClip(double edgeRows, double rects);
    /// Charges the clipping by region of a record drawn over rows rows.
    void ChargeClipped(const QRegion& region, double rows);

    /// The length and segment count of the lines of a path: the polygon through its control
    /// points, which is never shorter than its curves and takes one step per element whatever
    /// their coordinates.
    static void Measure(const QPainterPath& path, double& length, double& segments);

private:
    void Charge(double units);

    QRectF image_;
    double spent_ = 0;
};
