/*
 * Turns the size of each drawing job into cost units and adds them to one running total. The
 * charging methods work out a sum and pass it to Charge, which throws once the total exceeds the
 * limit. FillCost books nothing, so both rasterizers can be compared before ChargeFill charges the
 * chosen one.
 */
#include "metafile/TPaintBudget.h"

#include <algorithm>
#include <cmath>

#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"

double TPaintBudget::Covered(const QRectF& bounds) const {
    const QRectF inside = bounds.normalized().intersected(image_);
    return inside.width() * inside.height();
}

void TPaintBudget::Charge(double units) {
    spent_ += units;
    // Negated so that a NaN total throws too; a plain greater-than test would let it pass.
    if (!(spent_ <= TMetafileLimits::MaxWork)) {
        throw EInvalidGraphic("The metafile draws too much to be shown");
    }
}

double TPaintBudget::QtEdgeCost(const TScanConverter::TEdgeRows& edges, double spanRows) {
    // With Rows 200, Squares 20,000 and 100 rows spanned, this gives 12,000 + 20,000 * 3 * 0.05 =
    // 15,000 units. The floor of 1 avoids dividing by an empty span.
    return edges.Rows * QtEdgeRowCost +
           edges.Squares * (1 + edges.Rows / std::max(spanRows, 1.0)) * LongEdgeCost;
}

double TPaintBudget::FillCost(const QRectF& bounds, const TScanConverter::TEdgeRows& edges,
                              bool converted) const {
    if (converted) {
        return CallCost + Covered(bounds) * ConvertedPixelCost + edges.Rows * EdgeRowCost;
    }
    // Qt's rasterizer fills the spans inside the shape, not its bounding rectangle: a ring of a
    // gradient costs its ring.
    const QRectF inside = bounds.normalized().intersected(image_);
    // A negative edges.Covered falls back to the bounds within the image, which also cap a larger
    // area.
    const double covered =
        edges.Covered < 0 ? Covered(bounds) : std::min(edges.Covered, Covered(bounds));
    return CallCost + covered * PixelCost + QtEdgeCost(edges, inside.height());
}

void TPaintBudget::ChargeFill(const QRectF& bounds, const TScanConverter::TEdgeRows& edges,
                              bool converted) {
    Charge(FillCost(bounds, edges, converted));
}

void TPaintBudget::ChargeStroke(double length, double segments, double width,
                                const TScanConverter::TEdgeRows& outline, double spanRows) {
    const double perPixel = width <= 1 ? ThinLengthCost : WideLengthCost + width * WidthCost;
    Charge(CallCost + segments * SegmentCost + length * perPixel +
           (width <= 1 ? 0 : QtEdgeCost(outline, spanRows)));
}

void TPaintBudget::ChargeText(double characters, double side) {
    // A glyph is charged for at most the image's area, however large the font.
    const double glyph = std::min(side * side, image_.width() * image_.height());
    Charge(CallCost + characters * (CharacterCost + glyph * GlyphPixelCost));
}

void TPaintBudget::ChargeBitmap(const QRectF& bounds) {
    Charge(CallCost + Covered(bounds) * BitmapPixelCost);
}

void TPaintBudget::ChargeDecode(double pixels) {
    Charge(CallCost + pixels * DecodedPixelCost);
}

void TPaintBudget::ChargeClip(double edgeRows, double rects) {
    Charge(CallCost + edgeRows * EdgeRowCost + rects * RegionRectCost);
}

void TPaintBudget::ChargeClipped(const QRegion& region, double rows) {
    if (region.rectCount() <= 1) {
        return;
    }
    const double height = std::max(region.boundingRect().height(), 1);
    // Assumes rectangles spread evenly over the region's height: 1,000 in 500 rows, with a record
    // on 50 rows, count as 100 and cost 500 units.
    Charge(std::min(rows, height) * region.rectCount() / height * ClippedRectCost);
}

void TPaintBudget::Measure(const QPainterPath& path, double& length, double& segments) {
    length = 0;
    segments = 0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element& from = path.elementAt(i - 1);
        const QPainterPath::Element& to = path.elementAt(i);
        // A move-to draws nothing, so the gap between subpaths is not counted.
        if (!to.isMoveTo()) {
            length += std::hypot(to.x - from.x, to.y - from.y);
            segments += 1;
        }
    }
}
