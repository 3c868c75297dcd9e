#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

/// The outlines of the elliptic arc records: an arc, a chord and a pie cut from the ellipse in a
/// box between the rays from its centre through a start and an end point.
class TArcGeometry {
public:
    enum class Kind { Arc, Chord, Pie };

    /// The outline in the box's coordinates, turning counterclockwise in Qt's sense (as seen with
    /// y downwards) or clockwise. An empty box gives an empty path; equal rays a whole ellipse.
    static QPainterPath Outline(Kind kind, const QRectF& box, QPointF start, QPointF end,
                                bool counterclockwise);
};
