#include "metafile/TPaintBudget.h"

#include <algorithm>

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
    const QRectF bounds = path.controlPointRect().adjusted(-width, -width, width, width);
    Charge(std::min(path.length() * std::max(width, 1.0), Covered(bounds)));
}
