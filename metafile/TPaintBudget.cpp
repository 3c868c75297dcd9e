#include "metafile/TPaintBudget.h"

#include <algorithm>
#include <cmath>

#include "metafile/TMetafileLimits.h"
#include "platform/Exception.h"

double TPaintBudget::Covered(const QRectF& bounds) const {
    const QRectF inside = bounds.normalized().intersected(image_);
    return inside.width() * inside.height();
}

void TPaintBudget::Charge(double pixels) {
    spent_ += pixels;
    if (spent_ > TMetafileLimits::kMaxPaintedPixels) {
        throw EInvalidGraphic("The metafile draws too much to be shown");
    }
}

void TPaintBudget::ChargeArea(const QRectF& bounds) {
    Charge(Covered(bounds));
}

void TPaintBudget::ChargeStroke(const QPainterPath& path, double width) {
    // The polygon through the control points is never shorter than the curves it holds, and
    // unlike QPainterPath::length it takes one step per element whatever the coordinates.
    double length = 0;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element& from = path.elementAt(i - 1);
        const QPainterPath::Element& to = path.elementAt(i);
        if (!to.isMoveTo()) {
            length += std::hypot(to.x - from.x, to.y - from.y);
        }
    }
    const QRectF bounds = path.controlPointRect().adjusted(-width, -width, width, width);
    Charge(std::min(length * std::max(width, 1.0), Covered(bounds)));
}
