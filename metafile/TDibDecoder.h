#pragma once

#include <QImage>
#include <cstdint>

#include "metafile/TByteReader.h"

/// Turns the device-independent bitmaps that metafile records carry into images. It reads the
/// uncompressed encodings (1, 4, 8, 16, 24 and 32 bits per pixel, with colour masks for 16 and
/// 32) and the run-length encodings of 8 and 4 bits. A bitmap in an encoding it does not read
/// (JPEG, PNG, palette indices) gives a null image, which the players skip; a damaged or
/// oversized one throws EInvalidGraphic.
class TDibDecoder {
public:
    static constexpr uint32_t kRgbColors = 0, kPaletteColors = 1;
    /// Whether the fourth byte of 32-bit pixels is a premultiplied alpha or is ignored.
    enum class Alpha { kOpaque, kPremultiplied };

    /// Decodes a bitmap whose header, colour table and bits follow each other, as in WMF records.
    static QImage DecodePacked(TByteReader dib, uint32_t usage);
    /// Decodes a bitmap whose header with its colour table and whose bits lie apart, as in EMF
    /// records.
    static QImage Decode(TByteReader info, TByteReader bits, uint32_t usage,
                         Alpha alpha = Alpha::kOpaque);

    /// Where an EMF record keeps a bitmap: offsets and sizes from the record's start.
    struct Location {
        uint32_t infoOffset = 0;
        uint32_t infoSize = 0;
        uint32_t bitsOffset = 0;
        uint32_t bitsSize = 0;
    };
    /// Reads a location, stored as header offset and size, then bits offset and size.
    static Location ReadLocation(TByteReader& record);
    /// Decodes the bitmap at a location of a record; record covers the whole record.
    static QImage Decode(const TByteReader& record, const Location& where, uint32_t usage,
                         Alpha alpha = Alpha::kOpaque);

    /// The bitmap of a pattern brush: a decoded bitmap scaled down to fit
    /// TMetafileLimits::kMaxPatternSide on each side.
    static QImage Pattern(const QImage& bitmap);

private:
    struct Header;
    static bool ReadHeader(TByteReader& info, uint32_t usage, Header& header);
    static QImage DecodeBits(const Header& header, TByteReader bits, Alpha alpha);
};
