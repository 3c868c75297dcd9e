#include "metafile/TDibDecoder.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "metafile/TMetafileLimits.h"
#include "metafile/TRleDecoder.h"
#include "platform/Exception.h"

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
constexpr uint32_t kCompressionBitfields = 3;

// One colour channel given by a bit mask: where it sits and how wide it is.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(uint32_t m = 0) : mask(m) {
        if (mask != 0) {
            shift = std::countr_zero(mask);
            bits = std::popcount(mask >> shift);
        }
    }

    // The channel's value in a pixel, scaled to 0..255.
    int Value(uint32_t pixel) const {
        if (bits == 0) {
            return 0;
        }
        const uint32_t raw = (pixel & mask) >> shift;
        if (bits >= 8) {
            return static_cast<int>(raw >> (bits - 8));
        }
        const uint32_t max = (1u << bits) - 1;
        return static_cast<int>((raw * 255 + max / 2) / max);
    }
};

[[noreturn]] void Damaged() {
    throw EInvalidGraphic("The metafile holds a damaged bitmap");
}

}  // namespace

struct TDibDecoder::Header {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kCompressionRgb;
    std::vector<QRgb> colors;
    std::array<Channel, 3> channels;
};

bool TDibDecoder::ReadHeader(TByteReader& info, uint32_t usage, std::span<const QRgb> palette,
                             Header& header) {
    const uint32_t headerSize = info.U32();
    uint32_t compression = kCompressionRgb;
    uint32_t colorsUsed = 0;
    long long height = 0;
    if (headerSize == kCoreHeaderSize) {
        header.width = info.U16();
        height = info.U16();
        info.Skip(2);
        header.bitCount = info.U16();
    } else if (headerSize >= kInfoHeaderSize) {
        header.width = info.I32();
        height = info.I32();
        info.Skip(2);
        header.bitCount = info.U16();
        compression = info.U32();
        info.Skip(12);
        colorsUsed = info.U32();
        info.Skip(4);
    } else {
        Damaged();
    }
    header.topDown = height < 0;
    height = height < 0 ? -height : height;
    if (header.width <= 0 || height <= 0 || header.width > TMetafileLimits::kMaxBitmapSide ||
        height > TMetafileLimits::kMaxBitmapSide ||
        static_cast<long long>(header.width) * height > TMetafileLimits::kMaxBitmapPixels) {
        throw EInvalidGraphic("The metafile holds a bitmap of a size it cannot draw");
    }
    header.height = static_cast<int>(height);
    header.compression = compression;

    const int bpp = header.bitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        return false;
    }
    if (compression == kCompressionBitfields && (bpp == 16 || bpp == 32)) {
        // The masks stand in the larger headers themselves, after the basic header otherwise.
        TByteReader masks =
            headerSize >= kInfoHeaderSize + 12 ? info.Slice(kInfoHeaderSize, 12) : info.Take(12);
        for (Channel& channel : header.channels) {
            channel = Channel(masks.U32());
        }
    } else if (compression == kCompressionRle8 || compression == kCompressionRle4) {
        // Run-length encodings exist for their own depth only and are always stored bottom-up.
        if (bpp != (compression == kCompressionRle8 ? 8 : 4) || header.topDown) {
            return false;
        }
    } else if (compression != kCompressionRgb) {
        return false;
    } else if (bpp == 16) {
        header.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F)};
    } else {
        header.channels = {Channel(0xFF0000), Channel(0x00FF00), Channel(0x0000FF)};
    }
    info.Seek(std::max<size_t>(info.Position(), headerSize));

    const size_t entrySize = headerSize == kCoreHeaderSize ? 3 : 4;
    size_t count = colorsUsed;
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
    const size_t kept = header.bitCount <= 8 ? size_t{1} << header.bitCount : 0;
    if (usage == kPaletteIndices) {
        // No table: every pixel value is an index into the palette.
        for (size_t i = 0; i < kept; ++i) {
            header.colors.push_back(fromPalette(i));
        }
        return;
    }
    const bool indices = usage == kPaletteColors;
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
            info.Skip(entrySize - 3);
            color = qRgb(red, green, blue);
        }
        if (i < kept) {
            header.colors.push_back(color);
        }
    }
}

QImage TDibDecoder::DecodeBits(const Header& header, TByteReader bits, Alpha alpha) {
    const int bpp = header.bitCount;
    if (header.compression == kCompressionRle8 || header.compression == kCompressionRle4) {
        return TRleDecoder::Decode(bits, header.width, header.height, bpp, header.colors);
    }
    const bool withAlpha =
        alpha == Alpha::kPremultiplied && bpp == 32 && header.compression == kCompressionRgb;
    const size_t stride = ((static_cast<size_t>(header.width) * bpp + 31) / 32) * 4;
    if (!bits.Holds(static_cast<size_t>(header.height), stride)) {
        Damaged();
    }
    QImage image(header.width, header.height,
                 withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull()) {
        throw EInvalidGraphic("Not enough memory for a bitmap of the metafile");
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bits.Data());
    for (int row = 0; row < header.height; ++row) {
        const uint8_t* src = data + stride * static_cast<size_t>(row);
        const int y = header.topDown ? row : header.height - 1 - row;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < header.width; ++x) {
            if (bpp <= 8) {
                const int bitOffset = x * bpp;
                const int shift = 8 - bpp - (bitOffset % 8);
                const size_t index = (src[bitOffset / 8] >> shift) & ((1 << bpp) - 1);
                out[x] = index < header.colors.size() ? header.colors[index] : qRgb(0, 0, 0);
                continue;
            }
            uint32_t pixel = 0;
            const uint8_t* p = src + static_cast<size_t>(x) * (bpp / 8);
            for (int b = bpp / 8 - 1; b >= 0; --b) {
                pixel = (pixel << 8) | p[b];
            }
            if (withAlpha) {
                // Colours above their alpha are not valid premultiplied pixels; they are cut.
                const int a = static_cast<int>(pixel >> 24);
                out[x] = qRgba(std::min(header.channels[0].Value(pixel), a),
                               std::min(header.channels[1].Value(pixel), a),
                               std::min(header.channels[2].Value(pixel), a), a);
                continue;
            }
            out[x] = qRgb(header.channels[0].Value(pixel), header.channels[1].Value(pixel),
                          header.channels[2].Value(pixel));
        }
    }
    return image;
}

QImage TDibDecoder::DecodePacked(TByteReader dib, uint32_t usage, std::span<const QRgb> palette) {
    Header header;
    if (!ReadHeader(dib, usage, palette, header)) {
        return QImage();
    }
    return DecodeBits(header, dib.Take(dib.Remaining()), Alpha::kOpaque);
}

QImage TDibDecoder::Decode(TByteReader info, TByteReader bits, uint32_t usage,
                           std::span<const QRgb> palette, Alpha alpha) {
    Header header;
    if (!ReadHeader(info, usage, palette, header)) {
        return QImage();
    }
    return DecodeBits(header, bits, alpha);
}

QImage TDibDecoder::Pattern(const QImage& bitmap) {
    const int side = TMetafileLimits::kMaxPatternSide;
    if (bitmap.width() <= side && bitmap.height() <= side) {
        return bitmap;
    }
    return bitmap.scaled(std::min(bitmap.width(), side), std::min(bitmap.height(), side),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

double TDibDecoder::PixelCount(TByteReader info) {
    if (!info.Holds(1, kCoreHeaderSize)) {
        return 0;
    }
    const uint32_t headerSize = info.U32();
    if (headerSize == kCoreHeaderSize) {
        const double width = info.U16();
        return width * info.U16();
    }
    if (headerSize < kInfoHeaderSize || !info.Holds(1, 8)) {
        return 0;
    }
    const double width = std::abs(static_cast<double>(info.I32()));
    return width * std::abs(static_cast<double>(info.I32()));
}

int TDibDecoder::BitsPerPixel(const TByteReader& record, const Location& where) {
    if (where.infoSize < kCoreHeaderSize) {
        return 0;
    }
    TByteReader info = record.Slice(where.infoOffset, where.infoSize);
    const uint32_t headerSize = info.U32();
    if (headerSize == kCoreHeaderSize) {
        info.Seek(10);
        return info.U16();
    }
    if (headerSize < kInfoHeaderSize || where.infoSize < kInfoHeaderSize) {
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
    return Pattern(bitmap).convertToFormat(QImage::Format_Mono, BlackAndWhite());
}

QImage TDibDecoder::MonochromeRows(TByteReader bits, int width, int height, size_t stride) {
    const size_t rowBytes = (static_cast<size_t>(std::max(width, 0)) + 7) / 8;
    if (width <= 0 || height <= 0 || width > TMetafileLimits::kMaxBitmapSide ||
        height > TMetafileLimits::kMaxBitmapSide ||
        static_cast<long long>(width) * height > TMetafileLimits::kMaxBitmapPixels) {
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
        std::memcpy(image.scanLine(y), bits.Bytes(stride), rowBytes);
    }
    return image;
}

TDibDecoder::Location TDibDecoder::ReadLocation(TByteReader& record) {
    Location where;
    where.infoOffset = record.U32();
    where.infoSize = record.U32();
    where.bitsOffset = record.U32();
    where.bitsSize = record.U32();
    return where;
}

QImage TDibDecoder::Decode(const TByteReader& record, const Location& where, uint32_t usage,
                           std::span<const QRgb> palette, Alpha alpha) {
    return Decode(record.Slice(where.infoOffset, where.infoSize),
                  record.Slice(where.bitsOffset, where.bitsSize), usage, palette, alpha);
}
