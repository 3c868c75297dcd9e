#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QRegion>

#include "metafile/TScanConverter.h"

/// Counts what drawing the records of one file costs, so that a small file that asks for much
/// fails in well under a second instead of keeping the window busy for minutes.
///
/// Each record is charged, before it is drawn, what drawing it really costs on the path that
/// draws it, in units of about a nanosecond on a desktop of 2020: a fixed cost for the call; for
/// fills, the pixels they cover and what their edges cost the rasterizer that fills them (Qt's,
/// or the scan converter's); for lines, their length in pixels and the area a wide pen covers,
/// and for wide ones the edges of their outline as for fills; for text, the area of its glyphs;
/// for bitmaps, the pixels they cover; for clipping, the rows the clipping path's edges cross
/// and the rectangles of the region it makes, and for every record drawn under a clipping
/// region, the rectangles of it on the rows the record covers. Once the records together have
/// cost TMetafileLimits::MaxWork, the next charge throws EInvalidGraphic.
class TPaintBudget {
public:
    /// Every drawing record.
    static constexpr double CallCost = 1'000;
    /// A pixel covered by a fill that Qt draws, and one that the scan converter draws.
    static constexpr double PixelCost = 0.5;
    static constexpr double ConvertedPixelCost = 12;
    /// A row crossed by an edge of a fill that the scan converter draws or of a clipping path.
    /// The scan converter's work is charged as it costs under the fuzzers' instrumentation,
    /// which slows it down twentyfold, so that no file keeps even a fuzzing build busy for long;
    /// Qt's own work runs at full speed there.
    static constexpr double EdgeRowCost = 300;
    /// A row crossed by an edge of a fill that Qt draws, and the part of its rasterizer's work
    /// that grows with the square of the rows of a slanted edge: Qt's rasterizer fills a shape in
    /// bands of rows whose cells fit its pool, more bands the more rows the edges cross
    /// together, and walks each slanted edge that reaches into a band along its whole length
    /// again (upright ones it steps along cheaply). That costs the square of each slanted edge's
    /// rows, times one and the rows of all edges over the rows the fill spans: two slanted
    /// edges over 4,096 rows cost Qt four milliseconds, a ring of 512 short ones some
    /// microseconds.
    static constexpr double QtEdgeRowCost = 60;
    static constexpr double LongEdgeCost = 0.05;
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
    /// What the budget charges for a fill of the given bounds and edges, drawn by Qt or by the
    /// scan converter, so that a fill can go the way that costs less.
    double FillCost(const QRectF& bounds, const TScanConverter::TEdgeRows& edges,
                    bool converted) const;
    /// Charges a fill of the given bounds and edges, drawn by Qt or by the scan converter.
    void ChargeFill(const QRectF& bounds, const TScanConverter::TEdgeRows& edges, bool converted);
    /// Charges a line of the given length in pixels, in segments, drawn width pixels wide; the
    /// outline of a wide one has the edges given, which Qt fills.
    void ChargeStroke(double length, double segments, double width,
                      const TScanConverter::TEdgeRows& outline = {}, double spanRows = 0);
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

    /// The units spent so far.
    double Spent() const { return spent_; }

private:
    void Charge(double units);
    /// What Qt's rasterizer spends on the edges of a shape that spans spanRows rows.
    static double QtEdgeCost(const TScanConverter::TEdgeRows& edges, double spanRows);

    QRectF image_;
    double spent_ = 0;
};
