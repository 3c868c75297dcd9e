#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

/// The image a metafile is drawn into: opaque white, of the picture's size in pixels, scaled down
/// (keeping its proportions) when a side would pass TMetafileLimits::MaxImageSide, and the
/// mapping of the picture's reference rectangle onto it.
class TImageTarget {
public:
    /// reference is the picture's rectangle in reference-device units, pixels its size at the
    /// screen's resolution. Throws EInvalidGraphic when either is empty or not finite.
    TImageTarget(const QRectF& reference, QSizeF pixels);

    QImage& Image() { return image_; }
    const QTransform& ReferenceToImage() const { return referenceToImage_; }

private:
    QImage image_;
    QTransform referenceToImage_;
};
