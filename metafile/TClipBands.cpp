#include "metafile/TClipBands.h"

#include <algorithm>

namespace {

double Cost(const QRegion& region) {
    return static_cast<double>(region.rectCount()) * region.boundingRect().height();
}

}  // namespace

void TClipBands::Apply(QPainter& painter, const QRegion& region, Qt::ClipOperation operation) {
    const Qt::BGMode mode = painter.backgroundMode();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setClipRegion(region, operation);
    painter.setBackgroundMode(mode);
}

bool TClipBands::Whole(const QRegion& region) {
    return Cost(region) <= WholeLimit;
}

std::vector<QRegion> TClipBands::Split(const QRegion& region) {
    const QRect bounds = region.boundingRect();
    const int rows = bounds.height();
    // How many rectangles lie on each row, from the rows where they start and end.
    std::vector<long long> starts(static_cast<size_t>(rows) + 1, 0);
    for (const QRect& rect : region) {
        ++starts[static_cast<size_t>(rect.top() - bounds.top())];
        --starts[static_cast<size_t>(rect.bottom() + 1 - bounds.top())];
    }
    // Rows join a band while its rectangles, counted on each of its rows, times its rows stay
    // within the limit; a band has one row at least.
    std::vector<int> bandOfRow(static_cast<size_t>(rows));
    std::vector<int> bandTops;
    long long onRow = 0;
    double inBand = 0;
    int bandRows = 0;
    for (int row = 0; row < rows; ++row) {
        onRow += starts[static_cast<size_t>(row)];
        if (bandRows == 0 || (inBand + static_cast<double>(onRow)) * (bandRows + 1) > WholeLimit) {
            bandTops.push_back(row);
            inBand = 0;
            bandRows = 0;
        }
        inBand += static_cast<double>(onRow);
        ++bandRows;
        bandOfRow[static_cast<size_t>(row)] = static_cast<int>(bandTops.size()) - 1;
    }
    // The region's rectangles come row band by row band, left to right, so the parts of them in
    // each band come in the order a region keeps.
    std::vector<std::vector<QRect>> parts(bandTops.size());
    for (const QRect& rect : region) {
        int top = rect.top() - bounds.top();
        const int bottom = rect.bottom() - bounds.top();
        while (top <= bottom) {
            const int band = bandOfRow[static_cast<size_t>(top)];
            const int bandEnd = band + 1 < static_cast<int>(bandTops.size())
                                    ? bandTops[static_cast<size_t>(band) + 1] - 1
                                    : rows - 1;
            const int end = std::min(bottom, bandEnd);
            parts[static_cast<size_t>(band)].emplace_back(rect.left(), top + bounds.top(),
                                                          rect.width(), end - top + 1);
            top = end + 1;
        }
    }
    std::vector<QRegion> bands;
    for (std::vector<QRect>& rects : parts) {
        QRegion band;
        band.setRects(rects.data(), static_cast<int>(rects.size()));
        bands.push_back(band);
    }
    return bands;
}
