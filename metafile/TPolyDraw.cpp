/*
 * Builds a path from typed points in a single pass and refuses the whole figure at the first type
 * it cannot place.
 */
#include "metafile/TPolyDraw.h"

std::optional<QPainterPath> TPolyDraw::Build(const QPolygonF& points,
                                             const std::vector<uint8_t>& types, QPointF start,
                                             QPointF& end) {
    QPainterPath path(start);
    QPointF figureStart = start;
    QPointF position = start;
    // The shorter list decides, so surplus points or types are ignored.
    const size_t count = std::min(types.size(), static_cast<size_t>(points.size()));
    for (size_t i = 0; i < count; ++i) {
        const uint8_t kind = types[i] & ~CloseFigure;
        const QPointF point = points[static_cast<qsizetype>(i)];
        size_t last = i;
        if (kind == MoveTo) {
            path.moveTo(point);
            figureStart = point;
        } else if (kind == LineTo) {
            path.lineTo(point);
        } else if (kind == BezierTo && i + 2 < count && (types[i + 1] & ~CloseFigure) == BezierTo &&
                   (types[i + 2] & ~CloseFigure) == BezierTo) {
            // A curve takes three entries at once and only the third's close bit counts: types 4,
            // 4, 5 draw one curve and close it.
            last = i + 2;
            path.cubicTo(point, points[static_cast<qsizetype>(i + 1)],
                         points[static_cast<qsizetype>(last)]);
        } else {
            // end has not been written yet at this point.
            return std::nullopt;
        }
        position = points[static_cast<qsizetype>(last)];
        if (kind != MoveTo && (types[last] & CloseFigure)) {
            path.closeSubpath();
            // After closing, the next line starts from the figure's first point.
            position = figureStart;
        }
        i = last;
    }
    end = position;
    return path;
}
