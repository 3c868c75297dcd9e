#include "picture/TBmpChannels.h"

#include <QByteArray>
#include <bit>
#include <cstdint>

namespace {

constexpr qint64 FileHeaderSize = 14;
constexpr qint64 InfoHeaderSize = 40;
constexpr unsigned NoCompression = 0, Bitfields = 3;

uint32_t U32(const QByteArray& bytes, qint64 offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    }
    return value;
}

// The widest channel value of up to eight bits, repeated down to fill eight.
int Replicate(int value, int bits) {
    int wide = value << (8 - bits);
    for (int shift = bits; shift < 8; shift += bits) {
        wide |= wide >> shift;
    }
    return wide & 0xFF;
}

}  // namespace

TBmpChannels TBmpChannels::Of(QIODevice& device) {
    TBmpChannels channels;
    // The file header, the size of the info header and the info header's fields up to its
    // colour masks, which follow it in the file or stand in its larger forms.
    const QByteArray bytes = device.peek(FileHeaderSize + InfoHeaderSize + 12);
    if (bytes.size() < FileHeaderSize + InfoHeaderSize || !bytes.startsWith("BM")) {
        return channels;
    }
    const uint32_t headerSize = U32(bytes, FileHeaderSize);
    const unsigned bitCount = static_cast<uint8_t>(bytes[FileHeaderSize + 14]) |
                              static_cast<uint8_t>(bytes[FileHeaderSize + 15]) << 8;
    const uint32_t compression = U32(bytes, FileHeaderSize + 16);
    if (headerSize < InfoHeaderSize || bitCount != 16) {
        return channels;
    }
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (compression == Bitfields) {
        if (bytes.size() < FileHeaderSize + InfoHeaderSize + 12) {
            return channels;
        }
        for (int i = 0; i < 3; ++i) {
            masks[i] = U32(bytes, FileHeaderSize + InfoHeaderSize + 4 * i);
        }
    } else if (compression != NoCompression) {
        return channels;
    }
    for (int i = 0; i < 3; ++i) {
        const int bits = masks[i] ? std::popcount(masks[i] >> std::countr_zero(masks[i])) : 0;
        channels.bits_[i] = bits > 0 && bits < 8 ? bits : 0;
    }
    return channels;
}

void TBmpChannels::Widen(QImage& image) const {
    if (bits_[0] == 0 && bits_[1] == 0 && bits_[2] == 0) {
        return;
    }
    // The value Qt gives each value it shifted up, and so every value it can give.
    uint8_t table[3][256];
    for (int c = 0; c < 3; ++c) {
        for (int v = 0; v < 256; ++v) {
            table[c][v] =
                static_cast<uint8_t>(bits_[c] ? Replicate(v >> (8 - bits_[c]), bits_[c]) : v);
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qRgba(table[0][qRed(pixel)], table[1][qGreen(pixel)], table[2][qBlue(pixel)],
                            qAlpha(pixel));
        }
    }
}
