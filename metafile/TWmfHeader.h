#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>

#include "metafile/TByteReader.h"

/// The headers of a Windows metafile: the optional 22-byte placeable header and the 18-byte
/// standard header, with what they say about the picture's size.
class TWmfHeader {
public:
    /// Reads the headers of a file. Throws EInvalidGraphic when the bytes are not a metafile or
    /// give the picture no size.
    explicit TWmfHeader(const QByteArray& bytes);

    /// The picture's rectangle in logical units: the placeable header's bounding box, or else
    /// the first window origin and extent that the records set.
    const QRectF& Bounds() const { return bounds_; }
    /// Logical units per inch: the placeable header's, or the screen's 96 without it.
    double UnitsPerInch() const { return unitsPerInch_; }
    /// The picture's size in screen pixels.
    QSizeF PixelSize() const;
    /// The bytes of the records that follow the headers.
    const TByteReader& Records() const { return records_; }

private:
    void ReadPlaceable(TByteReader& reader);
    void FindWindow();

    QRectF bounds_;
    double unitsPerInch_ = 96;
    TByteReader records_;
};
