#pragma once

#include <QPainterPath>
#include <QRectF>

/// Counts the pixels that drawing records cover, so that a file of many records that each cover
/// the whole picture fails after a few seconds of drawing instead of keeping the window busy for
/// minutes. Each record is charged what it covers inside the image, at most the whole image.
class TPaintBudget {
public:
    explicit TPaintBudget(const QRectF& image) : image_(image) {}

    /// Charges a filled area by its bounds in image pixels. Throws EInvalidGraphic once the
    /// records together have covered TMetafileLimits::kMaxPaintedPixels.
    void ChargeArea(const QRectF& bounds);
    /// Charges a stroke of the given width by its length, at most the area its bounds cover.
    void ChargeStroke(const QPainterPath& path, double width);

private:
    void Charge(double pixels);
    double Covered(const QRectF& bounds) const;

    QRectF image_;
    double spent_ = 0;
};
