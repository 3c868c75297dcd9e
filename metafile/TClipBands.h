#pragma once

#include <QPainter>
#include <QRegion>
#include <vector>

/// Splits clipping regions that Qt's painter cannot clip to in one piece into bands of rows.
/// Qt reserves memory for as many spans as a clipping region has rectangles, on each of its rows:
/// a region of a hundred thousand rectangles over four thousand rows asks for ten gigabytes, and
/// past two thousand million spans the count overflows and Qt writes outside what it reserved.
class TClipBands {
public:
    /// The rectangles times the rows of a region up to which Qt clips to it whole: sixteen
    /// megabytes of spans.
    static constexpr double WholeLimit = 1 << 20;

    /// Whether Qt clips to the region in one piece.
    static bool Whole(const QRegion& region);
    /// The region in bands of whole rows, top band first, each within WholeLimit; together they
    /// hold exactly the region's pixels.
    static std::vector<QRegion> Split(const QRegion& region);
    /// Clips painter to a region. With an opaque background Qt turns a region into a path and
    /// rasterizes it, which takes seconds for a region of many rectangles, so the background
    /// mode is transparent while the region is set.
    static void Apply(QPainter& painter, const QRegion& region,
                      Qt::ClipOperation operation = Qt::ReplaceClip);
};
