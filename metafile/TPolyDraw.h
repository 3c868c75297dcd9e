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
    static constexpr uint8_t CloseFigure = 0x01, LineTo = 0x02, BezierTo = 0x04;
    static constexpr uint8_t MoveTo = 0x06;

    /// The path from the current position start, and the position it ends at; nothing when a
    /// point has an unknown type or a curve lacks its points, which Windows refuses whole.
    static std::optional<QPainterPath> Build(const QPolygonF& points,
                                             const std::vector<uint8_t>& types, QPointF start,
                                             QPointF& end);
};
