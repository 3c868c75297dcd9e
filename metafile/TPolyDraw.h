#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <cstdint>
#include <optional>
#include <vector>

/// The figure of a PolyDraw record: points that each say whether they start a figure, end a line
/// or belong to a Bézier curve, and whether they close the figure.
class TPolyDraw {
public:
    static constexpr uint8_t kCloseFigure = 0x01, kLineTo = 0x02, kBezierTo = 0x04;
    static constexpr uint8_t kMoveTo = 0x06;

    /// The path from the current position start, and the position it ends at; nothing when a
    /// point has an unknown type or a curve lacks its points, which Windows refuses whole.
    static std::optional<QPainterPath> Build(const QPolygonF& points,
                                             const std::vector<uint8_t>& types, QPointF start,
                                             QPointF& end);
};
