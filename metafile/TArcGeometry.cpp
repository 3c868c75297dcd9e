#include "metafile/TArcGeometry.h"

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

// The angle Qt's arcs use for the point of the ellipse that lies on the ray from its centre to
// the given point, in degrees.
double EllipseAngle(const QRectF& box, QPointF point) {
    const QPointF d = point - box.center();
    return std::atan2(-d.y() / (box.height() / 2), d.x() / (box.width() / 2)) * 180 / Pi;
}

}  // namespace

QPainterPath TArcGeometry::Outline(Kind kind, const QRectF& box, QPointF start, QPointF end,
                                   bool counterclockwise) {
    const QRectF r = box.normalized();
    QPainterPath path;
    if (r.width() <= 0 || r.height() <= 0) {
        return path;
    }
    const double from = EllipseAngle(r, start);
    const double to = EllipseAngle(r, end);
    double sweep = std::fmod(counterclockwise ? to - from : from - to, 360.0);
    if (sweep <= 1e-9) {
        sweep += 360;
    }
    if (!counterclockwise) {
        sweep = -sweep;
    }
    if (kind == Kind::Pie) {
        path.moveTo(r.center());
    } else {
        path.arcMoveTo(r, from);
    }
    path.arcTo(r, from, sweep);
    if (kind != Kind::Arc) {
        path.closeSubpath();
    }
    return path;
}
