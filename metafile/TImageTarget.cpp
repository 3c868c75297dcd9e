/*
 * Checks a picture's rectangle and pixel size, then makes a white image within the side limit and
 * the transform that lays the rectangle over it.
 */
#include "metafile/TImageTarget.h"

#include <algorithm>
#include <cmath>

#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"

namespace {

bool Usable(double value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

TImageTarget::TImageTarget(const QRectF& reference, QSizeF pixels) {
    const QRectF r = reference.normalized();
    if (!Usable(r.width()) || !Usable(r.height()) || !Usable(pixels.width()) ||
        !Usable(pixels.height()) || !std::isfinite(r.x()) || !std::isfinite(r.y())) {
        throw EInvalidGraphic("The metafile gives no usable picture size");
    }
    const double limit = TMetafileLimits::MaxImageSide;
    // One factor serves both sides: a longer side of twice the limit halves both.
    const double scale = std::min(1.0, limit / std::max(pixels.width(), pixels.height()));
    // A very thin picture may round to 0 pixels, so 1 is the least.
    const int width = std::clamp(static_cast<int>(std::lround(pixels.width() * scale)), 1,
                                 TMetafileLimits::MaxImageSide);
    const int height = std::clamp(static_cast<int>(std::lround(pixels.height() * scale)), 1,
                                  TMetafileLimits::MaxImageSide);
    image_ = QImage(width, height, QImage::Format_RGB32);
    if (image_.isNull()) {
        throw EInvalidGraphic("Not enough memory to draw the metafile");
    }
    image_.fill(Qt::white);
    // Divides the rounded size, so the rectangle fills the image exactly.
    referenceToImage_ = QTransform::fromTranslate(-r.x(), -r.y()) *
                        QTransform::fromScale(width / r.width(), height / r.height());
}
