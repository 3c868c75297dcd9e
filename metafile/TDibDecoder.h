#pragma once

#include <QImage>
#include <cstdint>
#include <span>

#include "metafile/TByteReader.h"

/// Turns the device-independent bitmaps that metafile records carry into images. It reads the
/// uncompressed encodings (1, 4, 8, 16, 24 and 32 bits per pixel, with colour masks for 16 and
/// 32) and the run-length encodings of 8 and 4 bits, with colour tables of colours or of indices
/// into the logical palette, or with no table when the pixels themselves are palette indices. A
/// bitmap in an encoding it does not read (JPEG, PNG) gives a null image, which the players skip;
/// a damaged or oversized one throws EInvalidGraphic.
class TDibDecoder {
public:
    /// How a bitmap gives its colours: a table of colours, a table of 16-bit indices into the
    /// logical palette, or no table, the pixels being palette indices themselves.
    static constexpr uint32_t RgbColors = 0, PaletteColors = 1, PaletteIndices = 2;
    /// Whether the fourth byte of 32-bit pixels is a premultiplied alpha or is ignored.
    enum class Alpha { Opaque, Premultiplied };

    /// Decodes a bitmap whose header, colour table and bits follow each other, as in WMF records.
    /// Palette indices, of either usage, look their colours up in palette; an index past its end
    /// is black.
    static QImage DecodePacked(TByteReader dib, uint32_t usage, std::span<const QRgb> palette = {});
    /// Decodes a bitmap whose header with its colour table and whose bits lie apart, as in EMF
    /// records.
    static QImage Decode(TByteReader info, TByteReader bits, uint32_t usage,
                         std::span<const QRgb> palette = {}, Alpha alpha = Alpha::Opaque);

    /// Where an EMF record keeps a bitmap: offsets and sizes from the record's start.
    struct TLocation {
        uint32_t InfoOffset = 0;
        uint32_t InfoSize = 0;
        uint32_t BitsOffset = 0;
        uint32_t BitsSize = 0;
    };
    /// Reads a location, stored as header offset and size, then bits offset and size.
    static TLocation ReadLocation(TByteReader& record);
    /// Decodes the bitmap at a location of a record; record covers the whole record.
    static QImage Decode(const TByteReader& record, const TLocation& where, uint32_t usage,
                         std::span<const QRgb> palette = {}, Alpha alpha = Alpha::Opaque);

    /// The bitmap of a pattern brush: a decoded bitmap scaled down to fit
    /// TMetafileLimits::MaxPatternSide on each side.
    static QImage Pattern(const QImage& bitmap);
    /// The pixels of the bitmap whose header info starts with, as its width and height give
    /// them; 0 when there is no such header. Players charge their budget with it before they
    /// decode.
    static double PixelCount(TByteReader info);
    /// The bits per pixel that the header at a location gives; 0 when there is no such header.
    static int BitsPerPixel(const TByteReader& record, const TLocation& where);
    /// The palette of black and white in which monochrome bitmaps are decoded: their pixels of 0
    /// are black and those of 1 white, whatever colours the bitmaps give.
    static QList<QRgb> BlackAndWhite();
    /// The pattern of a monochrome brush made of a black and white bitmap: the bitmap at the
    /// size of a pattern, as a one-bit image of index 0 for black and 1 for white.
    static QImage MonochromePattern(const QImage& bitmap);
    /// The rows of a device-dependent one-bit bitmap, stride bytes each, top row first, as the
    /// pattern brushes of old Windows metafiles carry them, in black and white. Throws
    /// EInvalidGraphic when the bits are shorter than the rows or the size is out of bounds.
    static QImage MonochromeRows(TByteReader bits, int width, int height, size_t stride);

private:
    struct Header;
    static bool ReadHeader(TByteReader& info, uint32_t usage, std::span<const QRgb> palette,
                           Header& header);
    static void ReadColors(TByteReader& info, size_t count, size_t entrySize, uint32_t usage,
                           std::span<const QRgb> palette, Header& header);
    static QImage DecodeBits(const Header& header, TByteReader bits, Alpha alpha);
};
