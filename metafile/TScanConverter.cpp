#include "metafile/TScanConverter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The rows of one band of coverage: few enough that its buffer stays in the cache.
constexpr int BandRows = 16;

// The rows between the samples that estimate what a fill covers, and the most samples taken.
constexpr double CoverageStep = 4;
constexpr double MaxCoverageSamples = 1024;
constexpr double MaxEstimatedRows = 65'536;

// The integral from 0 to t of the part of a pixel's width to the right of an edge at t within
// the pixel: t itself left of the pixel, half the pixel once t has passed it.
double Ramp(double t) {
    if (t <= 0) {
        return t;
    }
    return t >= 1 ? 0.5 : t - t * t / 2;
}

}  // namespace

TScanConverter::TScanConverter(const QList<QPolygonF>& figures, Qt::FillRule rule, QSize size)
    : rule_(rule), size_(size) {
    const double height = size.height();
    for (const QPolygonF& figure : figures) {
        const qsizetype count = figure.size();
        for (qsizetype i = 0; i < count; ++i) {
            QPointF a = figure[i];
            QPointF b = figure[(i + 1) % count];
            if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
                !std::isfinite(b.y()) || a.y() == b.y()) {
                continue;
            }
            int direction = 1;
            if (a.y() > b.y()) {
                std::swap(a, b);
                direction = -1;
            }
            // Edges above or below the image change no pixel of it.
            if (b.y() <= 0 || a.y() >= height) {
                continue;
            }
            edges_.push_back(
                {a.x(), a.y(), b.x(), b.y(), direction, (b.x() - a.x()) / (b.y() - a.y())});
            edgeRows_ += std::min(std::ceil(b.y()), height) - std::max(std::floor(a.y()), 0.0);
        }
    }
    std::sort(edges_.begin(), edges_.end(),
              [](const TEdge& l, const TEdge& r) { return l.Y0 < r.Y0; });
}

TScanConverter::TEdgeRows TScanConverter::EdgeRows(const QList<QPolygonF>& figures,
                                                   Qt::FillRule rule, QSize size) {
    TEdgeRows edges;
    const double height = size.height();
    const double width = size.width();
    double top = height;
    double bottom = 0;
    for (const QPolygonF& figure : figures) {
        const qsizetype count = figure.size();
        for (qsizetype i = 0; i < count; ++i) {
            const QPointF& a = figure[i];
            const QPointF& b = figure[(i + 1) % count];
            const double rowTop = std::max(std::floor(std::min(a.y(), b.y())), 0.0);
            const double rowBottom = std::min(std::ceil(std::max(a.y(), b.y())), height);
            if (!std::isfinite(rowTop) || !std::isfinite(rowBottom) || rowBottom <= rowTop) {
                continue;
            }
            const double rows = rowBottom - rowTop;
            edges.Rows += rows;
            // Qt's rasterizer steps along upright edges row by row whatever their length.
            if (a.x() != b.x()) {
                edges.Squares += rows * rows;
            }
            top = std::min(top, rowTop);
            bottom = std::max(bottom, rowBottom);
        }
    }
    if (bottom <= top || !std::isfinite(width)) {
        edges.Covered = 0;
        return edges;
    }
    // Fills whose edges cross more rows than this are the scan converter's, which charges their
    // bounding rectangle; their crossings would cost more to gather than the estimate saves.
    if (edges.Rows > MaxEstimatedRows) {
        return edges;
    }
    // The covered pixels: the spans of sample rows a few rows apart, each standing for the rows
    // around it, and for what changes between two of them, the width of the edges that lie
    // there and cross neither, which bounds the area they can add or take away.
    const double step = std::max(CoverageStep, std::ceil((bottom - top) / MaxCoverageSamples));
    const int samples = static_cast<int>(std::ceil((bottom - top) / step));
    std::vector<std::vector<std::pair<double, int>>> crossings(static_cast<size_t>(samples));
    double between = 0;
    for (const QPolygonF& figure : figures) {
        const qsizetype count = figure.size();
        for (qsizetype i = 0; i < count; ++i) {
            QPointF a = figure[i];
            QPointF b = figure[(i + 1) % count];
            if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
                !std::isfinite(b.y())) {
                continue;
            }
            int direction = 1;
            if (a.y() > b.y()) {
                std::swap(a, b);
                direction = -1;
            }
            // The samples whose centre lines the edge crosses, from its top inclusive.
            const double first = std::max(std::ceil((a.y() - top) / step - 0.5), 0.0);
            const double last = std::min(std::ceil((b.y() - top) / step - 0.5), double(samples));
            if (last <= first) {
                between += std::min(std::abs(b.x() - a.x()), width) * step;
                continue;
            }
            const double slope = (b.x() - a.x()) / (b.y() - a.y());
            for (int k = static_cast<int>(first); k < static_cast<int>(last); ++k) {
                const double y = top + (k + 0.5) * step;
                crossings[static_cast<size_t>(k)].emplace_back(a.x() + slope * (y - a.y()),
                                                               direction);
            }
        }
    }
    double spans = 0;
    for (std::vector<std::pair<double, int>>& row : crossings) {
        std::sort(row.begin(), row.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            winding += row[i].second;
            const bool inside = rule == Qt::WindingFill ? winding != 0 : (winding & 1) != 0;
            if (inside) {
                spans +=
                    std::clamp(row[i + 1].first, 0.0, width) - std::clamp(row[i].first, 0.0, width);
            }
        }
    }
    edges.Covered = std::min(spans * step + between, width * (bottom - top));
    return edges;
}

void TScanConverter::UpdateActive(std::vector<size_t>& active, size_t& next, double top,
                                  double bottom) const {
    active.erase(std::remove_if(active.begin(), active.end(),
                                [this, top](size_t e) { return edges_[e].Y1 <= top; }),
                 active.end());
    while (next < edges_.size() && edges_[next].Y0 < bottom) {
        if (edges_[next].Y1 > top) {
            active.push_back(next);
        }
        ++next;
    }
}

double TScanConverter::Alpha(double winding) const {
    const double w = std::abs(winding);
    if (w <= 1 || rule_ == Qt::WindingFill) {
        return std::min(w, 1.0);
    }
    const double t = w - 2 * std::floor(w / 2);
    return t > 1 ? 2 - t : t;
}

void TScanConverter::Accumulate(TBand& band, int row, const TEdge& edge, double top,
                                double bottom) const {
    // The band holds, for each pixel, how much the coverage grows from its left neighbour, and
    // which pixels have such a change; the sums along a row give the coverage. Deltas left of the
    // image all land in its first column, deltas right of it change nothing that is drawn.
    const int width = size_.width();
    float* deltas = band.Deltas.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
    uint64_t* touched = band.Touched.data() + static_cast<size_t>(row) * band.Words;
    const auto add = [&](int column, double value) {
        if (column >= width) {
            return;
        }
        column = std::max(column, 0);
        deltas[column] += static_cast<float>(value);
        touched[column / 64] |= uint64_t{1} << (column % 64);
        band.MinColumn = std::min(band.MinColumn, column);
        band.MaxColumn = std::max(band.MaxColumn, column);
    };
    const double xa = edge.XAt(top);
    const double xb = edge.XAt(bottom);
    const double height = (bottom - top) * edge.Direction;
    const double lo = std::min(xa, xb);
    const double hi = std::max(xa, xb);
    const double first = std::floor(lo);
    if (hi - lo < 1e-9 || std::floor(hi) == first || (std::ceil(hi) == first + 1)) {
        // Within one column the edge leaves the part of the pixel right of its middle.
        const int column = static_cast<int>(first);
        const double middle = (xa + xb) / 2 - first;
        add(column, height * (1 - middle));
        add(column + 1, height * middle);
        return;
    }
    const double slope = height / (hi - lo);
    const auto covered = [&](double column) {
        return slope * (Ramp(hi - column) - Ramp(lo - column));
    };
    const int last = static_cast<int>(std::ceil(hi)) - 1;
    const int start = static_cast<int>(std::max(first, 0.0));
    if (last < start) {
        add(0, height);
        return;
    }
    double previous = covered(start);
    add(start, previous);
    const int end = std::min(last, width - 1);
    for (int column = start + 1; column <= end; ++column) {
        const double current = covered(column);
        add(column, current - previous);
        previous = current;
    }
    if (last + 1 < width) {
        add(last + 1, height - covered(last));
    }
}

uchar TScanConverter::AlphaByte(double winding) const {
    return static_cast<uchar>(Alpha(winding) * 255 + 0.5);
}

double TScanConverter::RowSum(const TBand& band, int row) const {
    const float* deltas = band.Deltas.data() + static_cast<size_t>(row) * size_.width();
    const uint64_t* touched = band.Touched.data() + static_cast<size_t>(row) * band.Words;
    double sum = 0;
    for (size_t word = 0; word < band.Words; ++word) {
        for (uint64_t bits = touched[word]; bits != 0; bits &= bits - 1) {
            sum += deltas[word * 64 + static_cast<size_t>(std::countr_zero(bits))];
        }
    }
    return sum;
}

void TScanConverter::RowCoverage(TBand& band, int row, uchar* out, int right) const {
    // Between the pixels whose coverage changes it stays as it was, so only those are visited
    // and the runs between them are filled whole.
    float* deltas = band.Deltas.data() + static_cast<size_t>(row) * size_.width();
    uint64_t* touched = band.Touched.data() + static_cast<size_t>(row) * band.Words;
    double sum = 0;
    int column = band.MinColumn;
    for (size_t word = static_cast<size_t>(band.MinColumn) / 64; word < band.Words; ++word) {
        for (uint64_t bits = touched[word]; bits != 0; bits &= bits - 1) {
            const int changed = static_cast<int>(word * 64) + std::countr_zero(bits);
            std::fill(out + column, out + changed, AlphaByte(sum));
            sum += deltas[changed];
            deltas[changed] = 0;
            out[changed] = AlphaByte(sum);
            column = changed + 1;
        }
        touched[word] = 0;
    }
    std::fill(out + column, out + right + 1, AlphaByte(sum));
}

void TScanConverter::Coverage(
    const std::function<void(QPoint corner, const QImage& alpha)>& draw) const {
    const int width = size_.width();
    const int height = size_.height();
    TBand band;
    band.Words = static_cast<size_t>(width) / 64 + 1;
    band.Deltas.assign(static_cast<size_t>(width) * BandRows, 0.0f);
    band.Touched.assign(band.Words * BandRows, 0);
    std::vector<size_t> active;
    size_t next = 0;
    int top = edges_.empty() ? height : std::max(0, static_cast<int>(std::floor(edges_[0].Y0)));
    while (top < height && (next < edges_.size() || !active.empty())) {
        const int bandRows = std::min(BandRows, height - top);
        UpdateActive(active, next, top, top + bandRows);
        if (active.empty()) {
            // Nothing reaches these rows: go on at the next edge.
            top = next < edges_.size()
                      ? std::max(top + 1, static_cast<int>(std::floor(edges_[next].Y0)))
                      : height;
            continue;
        }
        band.MinColumn = width;
        band.MaxColumn = -1;
        for (const size_t e : active) {
            const TEdge& edge = edges_[e];
            const int firstRow = std::max(top, static_cast<int>(std::floor(edge.Y0)));
            const int lastRow = std::min(top + bandRows, static_cast<int>(std::ceil(edge.Y1)));
            for (int row = firstRow; row < lastRow; ++row) {
                Accumulate(band, row - top, edge, std::max(edge.Y0, double(row)),
                           std::min(edge.Y1, double(row + 1)));
            }
        }
        if (band.MaxColumn >= band.MinColumn) {
            // Coverage that is still there at the last change runs on to the image's right edge.
            bool runsOn = false;
            for (int row = 0; row < bandRows && !runsOn; ++row) {
                runsOn = AlphaByte(RowSum(band, row)) > 0;
            }
            const int right = runsOn ? width - 1 : band.MaxColumn;
            QImage alpha(right - band.MinColumn + 1, bandRows, QImage::Format_Alpha8);
            for (int row = 0; row < bandRows; ++row) {
                RowCoverage(band, row, alpha.scanLine(row) - band.MinColumn, right);
            }
            draw(QPoint(band.MinColumn, top), alpha);
        }
        top += bandRows;
    }
}

void TScanConverter::Rects(int bandRows,
                           const std::function<void(std::vector<QRect>& rects)>& band) const {
    const int width = size_.width();
    const int height = size_.height();
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> spans;
    std::vector<std::pair<int, int>> runSpans;
    int runTop = 0;
    // Rows with the same spans make one rectangle each span; a run ends where the spans change
    // and at the end of every band.
    const auto endRun = [&](int bottom) {
        for (const auto& [left, right] : runSpans) {
            rects.emplace_back(left, runTop, right - left, bottom - runTop);
        }
        runSpans.clear();
        runTop = bottom;
    };
    std::vector<size_t> active;
    std::vector<std::pair<double, int>> crossings;
    std::vector<double> xs;
    size_t next = 0;
    int row = edges_.empty() ? height : std::max(0, static_cast<int>(std::floor(edges_[0].Y0)));
    runTop = row;
    for (; row < height && (next < edges_.size() || !active.empty()); ++row) {
        if (row % bandRows == 0 && row > runTop) {
            endRun(row);
            band(rects);
            rects.clear();
        }
        const double centre = row + 0.5;
        UpdateActive(active, next, centre, std::nextafter(centre, double(height)));
        SortByCrossing(active, xs, centre);
        crossings.clear();
        for (size_t i = 0; i < active.size(); ++i) {
            crossings.emplace_back(xs[i], edges_[active[i]].Direction);
        }
        RowSpans(crossings, width, spans);
        if (spans != runSpans) {
            endRun(row);
            runSpans = spans;
        }
    }
    endRun(row);
    band(rects);
}

void TScanConverter::SortByCrossing(std::vector<size_t>& active, std::vector<double>& xs,
                                    double centre) const {
    // The edges keep their order from the row before but for the few that cross each other or
    // came in, so sorting by insertion takes about one step an edge.
    xs.resize(active.size());
    for (size_t i = 0; i < active.size(); ++i) {
        xs[i] = edges_[active[i]].XAt(centre);
    }
    for (size_t i = 1; i < active.size(); ++i) {
        const double x = xs[i];
        const size_t edge = active[i];
        size_t j = i;
        for (; j > 0 && xs[j - 1] > x; --j) {
            xs[j] = xs[j - 1];
            active[j] = active[j - 1];
        }
        xs[j] = x;
        active[j] = edge;
    }
}

void TScanConverter::RowSpans(const std::vector<std::pair<double, int>>& crossings, int width,
                              std::vector<std::pair<int, int>>& spans) const {
    spans.clear();
    int winding = 0;
    double start = 0;
    for (const auto& [x, direction] : crossings) {
        const bool wasInside = rule_ == Qt::WindingFill ? winding != 0 : (winding & 1) != 0;
        winding += direction;
        const bool inside = rule_ == Qt::WindingFill ? winding != 0 : (winding & 1) != 0;
        if (inside && !wasInside) {
            start = x;
        } else if (!inside && wasInside) {
            // The pixels whose centres lie from start to x.
            const int left = std::clamp(static_cast<int>(std::ceil(start - 0.5)), 0, width);
            const int right = std::clamp(static_cast<int>(std::ceil(x - 0.5)), 0, width);
            if (right > left) {
                if (!spans.empty() && spans.back().second >= left) {
                    spans.back().second = std::max(spans.back().second, right);
                } else {
                    spans.emplace_back(left, right);
                }
            }
        }
    }
}

QRegion TScanConverter::Region() const {
    QRegion region;
    Rects(size_.height(), [&region](std::vector<QRect>& rects) {
        if (!rects.empty()) {
            region.setRects(rects.data(), static_cast<int>(rects.size()));
        }
    });
    return region;
}

void TScanConverter::Regions(int bandRows,
                             const std::function<void(const QRegion& region)>& band) const {
    Rects(bandRows, [&band](std::vector<QRect>& rects) {
        if (!rects.empty()) {
            QRegion region;
            region.setRects(rects.data(), static_cast<int>(rects.size()));
            band(region);
        }
    });
}
