#pragma once

#include <QImage>
#include <cstdint>

#include "metafile/TByteReader.h"

/// Turns the device-independent bitmaps that metafile records carry into images. It reads the
/// uncompressed encodings (1, 4, 8, 16, 24 and 32 bits per pixel, with colour masks for 16 and
/// 32). A bitmap in an encoding it does not read (run-length, JPEG, PNG, palette indices) gives a
/// null image, which the players skip; a damaged or oversized one throws EInvalidGraphic.
class TDibDecoder {
public:
    static constexpr uint32_t kRgbColors = 0, kPaletteColors = 1;

    /// Decodes a bitmap whose header, colour table and bits follow each other, as in WMF records.
    static QImage DecodePacked(TByteReader dib, uint32_t usage);
    /// Decodes a bitmap whose header with its colour table and whose bits lie apart, as in EMF
    /// records.
    static QImage Decode(TByteReader info, TByteReader bits, uint32_t usage);

private:
    struct Header;
    static bool ReadHeader(TByteReader& info, uint32_t usage, Header& header);
    static QImage DecodeBits(const Header& header, TByteReader bits);
};
