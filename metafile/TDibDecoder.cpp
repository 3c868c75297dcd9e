/*
 * Decodes a bitmap in two steps: ReadHeader checks the size, settles the channel masks and reads
 * the colour table into a Header, and DecodeBits then turns the stored rows into an image with it.
 * DecodePacked and the Decode for separate readers both take this path, and the Decode for record
 * locations leads into it. A false from ReadHeader becomes a null image, while damaged data or a
 * size out of bounds throws. The functions for patterns, monochrome rows and header queries stand
 * beside that path, and no state is kept between calls.
 */
#include "metafile/TDibDecoder.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "metafile/TMetafileLimits.h"
#include "metafile/TRleDecoder.h"
#include "platform/EInvalidGraphic.h"

namespace {

constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t CompressionRgb = 0;
constexpr uint32_t CompressionRle8 = 1;
constexpr uint32_t CompressionRle4 = 2;
constexpr uint32_t CompressionBitfields = 3;

// One colour channel given by a bit mask: where it sits and how wide it is.
struct TChannel {
    uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    // A mask of zero has no lowest set bit: its count of trailing zeros would be 32, and shifting
    // by that is undefined, so such a channel keeps a width of 0 and reads as 0. For a mask
    // without gaps the set bits give the width: 0x03E0 has shift 5 and width 5.
    explicit TChannel(uint32_t m = 0) : Mask(m) {
        if (Mask != 0) {
            Shift = std::countr_zero(Mask);
            Bits = std::popcount(Mask >> Shift);
        }
    }

    // The channel's value in a pixel, scaled to 0..255.
    int Value(uint32_t pixel) const {
        if (Bits == 0) {
            return 0;
        }
        const uint32_t raw = (pixel & Mask) >> Shift;
        // Channels of eight bits or more keep their top eight bits.
        if (Bits >= 8) {
            return static_cast<int>(raw >> (Bits - 8));
        }
        // Scales with rounding, so that the largest raw value gives exactly 255. For five bits max
        // is 31, and a raw 16 gives (4080 + 15) / 31 = 132.
        const uint32_t max = (1u << Bits) - 1;
        return static_cast<int>((raw * 255 + max / 2) / max);
    }
};

[[noreturn]] void Damaged() {
    throw EInvalidGraphic("The metafile holds a damaged bitmap");
}

}  // namespace

// What DecodeBits needs to know of a bitmap. Height is positive once read, its sign having moved
// to TopDown. Colors serves depths up to 8 bits and may be shorter than the depth allows; Channels
// serves the deeper ones.
struct TDibDecoder::Header {
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    int BitCount = 0;
    uint32_t Compression = CompressionRgb;
    std::vector<QRgb> Colors;
    std::array<TChannel, 3> Channels;
};

// Returns false for a depth or encoding that is not read, but only after the size check, so an
// oversized bitmap throws whatever its encoding. On success info stands just past the colour
// table, which DecodePacked relies on to find the bits.
bool TDibDecoder::ReadHeader(TByteReader& info, uint32_t usage, std::span<const QRgb> palette,
                             Header& header) {
    const uint32_t headerSize = info.U32();
    uint32_t compression = CompressionRgb;
    uint32_t colorsUsed = 0;
    long long height = 0;
    if (headerSize == CoreHeaderSize) {
        header.Width = info.U16();
        height = info.U16();
        info.Skip(2);
        header.BitCount = info.U16();
    } else if (headerSize >= InfoHeaderSize) {
        header.Width = info.I32();
        height = info.I32();
        info.Skip(2);
        header.BitCount = info.U16();
        compression = info.U32();
        info.Skip(12);
        colorsUsed = info.U32();
        info.Skip(4);
    } else {
        Damaged();
    }
    header.TopDown = height < 0;
    // The height is negated as a long long because the lowest 32-bit value has no positive
    // counterpart in an int.
    height = height < 0 ? -height : height;
    if (header.Width <= 0 || height <= 0 || header.Width > TMetafileLimits::MaxBitmapSide ||
        height > TMetafileLimits::MaxBitmapSide ||
        static_cast<long long>(header.Width) * height > TMetafileLimits::MaxBitmapPixels) {
        throw EInvalidGraphic("The metafile holds a bitmap of a size it cannot draw");
    }
    header.Height = static_cast<int>(height);
    header.Compression = compression;

    const int bpp = header.BitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        return false;
    }
    if (compression == CompressionBitfields && (bpp == 16 || bpp == 32)) {
        // The masks stand in the larger headers themselves, after the basic header otherwise.
        TByteReader masks =
            headerSize >= InfoHeaderSize + 12 ? info.Slice(InfoHeaderSize, 12) : info.Take(12);
        for (TChannel& channel : header.Channels) {
            channel = TChannel(masks.U32());
        }
    } else if (compression == CompressionRle8 || compression == CompressionRle4) {
        // Run-length encodings exist for their own depth only and are always stored bottom-up.
        if (bpp != (compression == CompressionRle8 ? 8 : 4) || header.TopDown) {
            return false;
        }
    } else if (compression != CompressionRgb) {
        return false;
    } else if (bpp == 16) {
        header.Channels = {TChannel(0x7C00), TChannel(0x03E0), TChannel(0x001F)};
    } else {
        header.Channels = {TChannel(0xFF0000), TChannel(0x00FF00), TChannel(0x0000FF)};
    }
    // Passes the rest of a larger header but never goes back over masks read by Take: with a
    // header of 40 bytes and 12 bytes of masks the position is already 52 and stays there.
    info.Seek(std::max<size_t>(info.Position(), headerSize));

    const size_t entrySize = headerSize == CoreHeaderSize ? 3 : 4;
    size_t count = colorsUsed;
    // A count of zero stands for a full table, 16 entries at 4 bits. Deeper bitmaps have a table
    // only when the header gives a count.
    if (count == 0 && bpp <= 8) {
        count = size_t{1} << bpp;
    }
    ReadColors(info, count, entrySize, usage, palette, header);
    return true;
}

void TDibDecoder::ReadColors(TByteReader& info, size_t count, size_t entrySize, uint32_t usage,
                             std::span<const QRgb> palette, Header& header) {
    const auto fromPalette = [&palette](size_t index) {
        return index < palette.size() ? palette[index] : qRgb(0, 0, 0);
    };
    // Only as many entries are kept as a pixel value can address, none above 8 bits. Further
    // entries are still read in the loop below, since the bits of a packed bitmap begin after
    // them.
    const size_t kept = header.BitCount <= 8 ? size_t{1} << header.BitCount : 0;
    if (usage == PaletteIndices) {
        // No table: every pixel value is an index into the palette.
        for (size_t i = 0; i < kept; ++i) {
            header.Colors.push_back(fromPalette(i));
        }
        return;
    }
    const bool indices = usage == PaletteColors;
    if (!info.Holds(count, indices ? 2 : entrySize)) {
        Damaged();
    }
    for (size_t i = 0; i < count; ++i) {
        QRgb color = 0;
        if (indices) {
            color = fromPalette(info.U16());
        } else {
            const uint8_t blue = info.U8();
            const uint8_t green = info.U8();
            const uint8_t red = info.U8();
            // Steps over the fourth byte of an entry; the three-byte entries of the core header
            // have none.
            info.Skip(entrySize - 3);
            color = qRgb(red, green, blue);
        }
        if (i < kept) {
            header.Colors.push_back(color);
        }
    }
}

QImage TDibDecoder::DecodeBits(const Header& header, TByteReader bits, Alpha alpha) {
    const int bpp = header.BitCount;
    if (header.Compression == CompressionRle8 || header.Compression == CompressionRle4) {
        return TRleDecoder::Decode(bits, header.Width, header.Height, bpp, header.Colors);
    }
    // The fourth byte counts as alpha only in plain 32-bit pixels; with bit masks the image is
    // opaque even if the caller asks for alpha.
    const bool withAlpha =
        alpha == Alpha::Premultiplied && bpp == 32 && header.Compression == CompressionRgb;
    // Rows are padded to whole groups of four bytes: 5 pixels of 24 bits are 120 bits, and (120 +
    // 31) / 32 * 4 gives 16 bytes.
    const size_t stride = ((static_cast<size_t>(header.Width) * bpp + 31) / 32) * 4;
    // This one check covers the raw pointer reads of the loop below. Data() is the start of the
    // range and not the reader's position, so bits has to arrive with nothing read from it yet.
    if (!bits.Holds(static_cast<size_t>(header.Height), stride)) {
        Damaged();
    }
    QImage image(header.Width, header.Height,
                 withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull()) {
        throw EInvalidGraphic("Not enough memory for a bitmap of the metafile");
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bits.Data());
    for (int row = 0; row < header.Height; ++row) {
        const uint8_t* src = data + stride * static_cast<size_t>(row);
        // Unless the bitmap is top-down, the first stored row is the bottom one of the image.
        const int y = header.TopDown ? row : header.Height - 1 - row;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < header.Width; ++x) {
            if (bpp <= 8) {
                // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 3 has bit
                // offset 12, so it comes from byte 1 with a shift of 8 - 4 - 4 = 0, the low half.
                const int bitOffset = x * bpp;
                const int shift = 8 - bpp - (bitOffset % 8);
                const size_t index = (src[bitOffset / 8] >> shift) & ((1 << bpp) - 1);
                out[x] = index < header.Colors.size() ? header.Colors[index] : qRgb(0, 0, 0);
                continue;
            }
            uint32_t pixel = 0;
            const uint8_t* p = src + static_cast<size_t>(x) * (bpp / 8);
            // Bytes are gathered from the last to the first, which makes the first one the lowest,
            // as little-endian pixels need on a processor of either byte order.
            for (int b = bpp / 8 - 1; b >= 0; --b) {
                pixel = (pixel << 8) | p[b];
            }
            if (withAlpha) {
                // Colours above their alpha are not valid premultiplied pixels; they are cut.
                const int a = static_cast<int>(pixel >> 24);
                out[x] = qRgba(std::min(header.Channels[0].Value(pixel), a),
                               std::min(header.Channels[1].Value(pixel), a),
                               std::min(header.Channels[2].Value(pixel), a), a);
                continue;
            }
            out[x] = qRgb(header.Channels[0].Value(pixel), header.Channels[1].Value(pixel),
                          header.Channels[2].Value(pixel));
        }
    }
    return image;
}

QImage TDibDecoder::DecodePacked(TByteReader dib, uint32_t usage, std::span<const QRgb> palette) {
    Header header;
    if (!ReadHeader(dib, usage, palette, header)) {
        return QImage();
    }
    return DecodeBits(header, dib.Take(dib.Remaining()), Alpha::Opaque);
}

QImage TDibDecoder::Decode(TByteReader info, TByteReader bits, uint32_t usage,
                           std::span<const QRgb> palette, Alpha alpha) {
    Header header;
    if (!ReadHeader(info, usage, palette, header)) {
        return QImage();
    }
    return DecodeBits(header, bits, alpha);
}

// Each side is cut to the limit on its own, so a long narrow bitmap changes its proportions. A
// null image has sides of 0 and comes back as it is.
QImage TDibDecoder::Pattern(const QImage& bitmap) {
    const int side = TMetafileLimits::MaxPatternSide;
    if (bitmap.width() <= side && bitmap.height() <= side) {
        return bitmap;
    }
    return bitmap.scaled(std::min(bitmap.width(), side), std::min(bitmap.height(), side),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Works in doubles because the sides have not been checked yet and their product could overflow an
// integer. Negative heights mark top-down bitmaps, hence the absolute values.
double TDibDecoder::PixelCount(TByteReader info) {
    if (!info.Holds(1, CoreHeaderSize)) {
        return 0;
    }
    const uint32_t headerSize = info.U32();
    if (headerSize == CoreHeaderSize) {
        // The width is read in a statement of its own, since the operands of a product may be
        // evaluated in either order.
        const double width = info.U16();
        return width * info.U16();
    }
    if (headerSize < InfoHeaderSize || !info.Holds(1, 8)) {
        return 0;
    }
    const double width = std::abs(static_cast<double>(info.I32()));
    return width * std::abs(static_cast<double>(info.I32()));
}

int TDibDecoder::BitsPerPixel(const TByteReader& record, const TLocation& where) {
    if (where.InfoSize < CoreHeaderSize) {
        return 0;
    }
    TByteReader info = record.Slice(where.InfoOffset, where.InfoSize);
    const uint32_t headerSize = info.U32();
    if (headerSize == CoreHeaderSize) {
        // The bit count follows the size field, two 16-bit sides and the planes: 4 + 2 + 2 + 2 =
        // 10. With the 32-bit sides of the larger headers it is 4 + 4 + 4 + 2 = 14.
        info.Seek(10);
        return info.U16();
    }
    if (headerSize < InfoHeaderSize || where.InfoSize < InfoHeaderSize) {
        return 0;
    }
    info.Seek(14);
    return info.U16();
}

QList<QRgb> TDibDecoder::BlackAndWhite() {
    return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
}

QImage TDibDecoder::MonochromePattern(const QImage& bitmap) {
    if (bitmap.isNull()) {
        return bitmap;
    }
    // Smooth scaling can blend black and white into greys, so the reduction to one bit comes after
    // it.
    return Pattern(bitmap).convertToFormat(QImage::Format_Mono, BlackAndWhite());
}

QImage TDibDecoder::MonochromeRows(TByteReader bits, int width, int height, size_t stride) {
    // Nine pixels take (9 + 7) / 8 = 2 bytes. A negative width is raised to 0 first, as it would
    // become a huge size_t; the check below then refuses it.
    const size_t rowBytes = (static_cast<size_t>(std::max(width, 0)) + 7) / 8;
    if (width <= 0 || height <= 0 || width > TMetafileLimits::MaxBitmapSide ||
        height > TMetafileLimits::MaxBitmapSide ||
        static_cast<long long>(width) * height > TMetafileLimits::MaxBitmapPixels) {
        throw EInvalidGraphic("The metafile holds a bitmap of a size it cannot draw");
    }
    if (stride < rowBytes || !bits.Holds(static_cast<size_t>(height), stride)) {
        Damaged();
    }
    QImage image(width, height, QImage::Format_Mono);
    if (image.isNull()) {
        throw EInvalidGraphic("Not enough memory for a bitmap of the metafile");
    }
    image.setColorTable(BlackAndWhite());
    for (int y = 0; y < height; ++y) {
        // Moves on by the whole stored row but copies only the bytes that hold pixels, because the
        // padding of the stored rows and of QImage's rows can differ.
        std::memcpy(image.scanLine(y), bits.Bytes(stride), rowBytes);
    }
    return image;
}

TDibDecoder::TLocation TDibDecoder::ReadLocation(TByteReader& record) {
    TLocation where;
    where.InfoOffset = record.U32();
    where.InfoSize = record.U32();
    where.BitsOffset = record.U32();
    where.BitsSize = record.U32();
    return where;
}

QImage TDibDecoder::Decode(const TByteReader& record, const TLocation& where, uint32_t usage,
                           std::span<const QRgb> palette, Alpha alpha) {
    // Slice counts from the start of the record, so it does not matter how far record has been
    // read.
    return Decode(record.Slice(where.InfoOffset, where.InfoSize),
                  record.Slice(where.BitsOffset, where.BitsSize), usage, palette, alpha);
}
