/*
 * Finds the edges two successive paths have in common by hashing each edge as grid integers. Next
 * flattens a path, looks its sides up in the set the previous call left, then replaces that set,
 * so calls must follow drawing order.
 */
#include "metafile/TSharedEdges.h"

#include <QList>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The grid of the edges' ends, in parts of a pixel: writers give abutting edges the same
// numbers, which land on the same point of it.
constexpr double Grid = 256;

// The clamp keeps the product within int64_t, at most 2.56e14; 10.25 becomes 2624.
int64_t OnGrid(double value) {
    return static_cast<int64_t>(std::llround(std::clamp(value, -1e12, 1e12) * Grid));
}

}  // namespace

size_t TSharedEdges::THash::operator()(const TEdge& e) const {
    size_t h = std::hash<int64_t>()(e.X0);
    for (const int64_t v : {e.Y0, e.X1, e.Y1}) {
        h = h * 1000003u ^ std::hash<int64_t>()(v);
    }
    return h;
}

TSharedEdges::TEdge TSharedEdges::Key(QPointF a, QPointF b) {
    TEdge e{OnGrid(a.x()), OnGrid(a.y()), OnGrid(b.x()), OnGrid(b.y())};
    // Smaller end first, by x then y: (3, 1) to (1, 2) becomes 256, 512, 768, 256.
    if (std::pair(e.X0, e.Y0) > std::pair(e.X1, e.Y1)) {
        std::swap(e.X0, e.X1);
        std::swap(e.Y0, e.Y1);
    }
    return e;
}

QPainterPath TSharedEdges::Next(const QPainterPath& path) {
    const QList<QPolygonF> figures = path.toSubpathPolygons();
    size_t count = 0;
    for (const QPolygonF& figure : figures) {
        count += static_cast<size_t>(figure.size());
    }
    QPainterPath shared;
    if (count > MaxEdges) {
        // Otherwise the next path would be matched against one older than its predecessor.
        edges_.clear();
        return shared;
    }
    std::unordered_set<TEdge, THash> edges;
    edges.reserve(count);
    for (const QPolygonF& figure : figures) {
        const qsizetype size = figure.size();
        for (qsizetype i = 0; i < size; ++i) {
            const QPointF a = figure[i];
            const QPointF b = figure[(i + 1) % size];
            // A closed figure repeats its first point, so wrapping round gives an empty edge.
            if (a == b || !std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
                !std::isfinite(b.y())) {
                continue;
            }
            const TEdge key = Key(a, b);
            // Searches the previous set, so edges repeated within this path don't match each
            // other.
            if (edges_.count(key) != 0) {
                shared.moveTo(a);
                shared.lineTo(b);
            }
            edges.insert(key);
        }
    }
    edges_ = std::move(edges);
    return shared;
}
