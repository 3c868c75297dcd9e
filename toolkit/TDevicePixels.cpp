#include "toolkit/TDevicePixels.h"

#include <QPainter>
#include <cmath>

namespace {

// A ratio such as 2 may arrive as 1.9999999 after the transforms are combined.
constexpr qreal RatioTolerance = 1e-6;

}  // namespace

TDevicePixels::TDevicePixels(QPainter& painter)
    : painter_(painter), world_(painter.worldTransform()) {
    // The device transform is the world transform followed by what the painter adds for the
    // device (its pixel ratio, the offset of a redirected widget); undoing the latter leaves
    // device pixels.
    const QTransform added = world_.inverted() * painter.deviceTransform();
    painter_.setWorldTransform(added.inverted());
}

TDevicePixels::~TDevicePixels() {
    painter_.setWorldTransform(world_);
}

QRect TDevicePixels::DeviceRect(const QPainter& painter, const TRect& rect) {
    const QTransform device = painter.deviceTransform();
    const QPointF topLeft = device.map(QPointF(rect.Left, rect.Top));
    const QPointF bottomRight = device.map(QPointF(rect.Right, rect.Bottom));
    const QPoint from(qRound(topLeft.x()), qRound(topLeft.y()));
    const QPoint to(qRound(bottomRight.x()), qRound(bottomRight.y()));
    return QRect(from, QSize(to.x() - from.x(), to.y() - from.y()));
}

qreal TDevicePixels::Ratio(const QPainter& painter) {
    return painter.deviceTransform().m11();
}

int TDevicePixels::WholeScale(const QPainter& painter) {
    return std::max(1, static_cast<int>(std::floor(Ratio(painter) + RatioTolerance)));
}
