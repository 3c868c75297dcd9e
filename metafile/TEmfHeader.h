#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>

/// The header record of an enhanced metafile and what it says about the picture's size.
class TEmfHeader {
public:
    static constexpr uint32_t HeaderType = 1;

    /// Reads the header record. Throws EInvalidGraphic when the bytes are not an enhanced
    /// metafile or give the picture no size.
    explicit TEmfHeader(const QByteArray& bytes);

    /// The picture's rectangle in pixels of the recording device: its frame, or its bounds when
    /// the frame is unusable.
    const QRectF& Bounds() const { return bounds_; }
    /// The picture's size in screen pixels.
    const QSizeF& PixelSize() const { return pixelSize_; }
    /// Pixels of the recording device per inch, for the mapping modes with fixed units.
    double UnitsPerInch() const { return unitsPerInch_; }

private:
    QRectF bounds_;
    QSizeF pixelSize_;
    double unitsPerInch_ = 96;
};
