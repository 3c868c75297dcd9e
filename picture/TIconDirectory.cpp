/*
 * Picks an image from an icon's directory and checks the chunk lengths of one stored as PNG. Both
 * methods find the directory at the device's present position, so that must be the start of the
 * icon. The index that Largest returns can be handed to HoldsDamagedPng, which follows the entry's
 * offset to the image itself.
 */
#include "picture/TIconDirectory.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>

namespace {

constexpr qint64 HeaderSize = 6;
constexpr qint64 EntrySize = 16;

constexpr char PngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 PngSignatureSize = 8;
// A chunk's length and type in front of its data, and its check after it.
constexpr qint64 ChunkHeaderSize = 8, ChunkCheckSize = 4;

// The directory's numbers have their low byte first, a PNG's chunk lengths their high byte first;
// bytes 00 00 01 00 are 65536 in the one and 256 in the other.
uint32_t U32(const QByteArray& bytes, qint64 offset, bool bigEndian = false) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<uint8_t>(bytes[offset + (bigEndian ? i : 3 - i)]);
        value = value << 8 | byte;
    }
    return value;
}

unsigned U16(const QByteArray& bytes, qint64 offset) {
    return static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8;
}

}  // namespace

int TIconDirectory::Largest(QIODevice& device) {
    const QByteArray header = device.peek(HeaderSize);
    if (header.size() < HeaderSize || U16(header, 0) != 0 || U16(header, 2) != 1) {
        return 0;
    }
    const qint64 count = U16(header, 4);
    // The count has 16 bits, so this peeks at most 6 + 65535 * 16 = 1048566 bytes.
    const QByteArray directory = device.peek(HeaderSize + count * EntrySize);
    if (directory.size() < HeaderSize + count * EntrySize) {
        return 0;
    }
    int best = 0;
    long long bestArea = -1;
    unsigned bestBits = 0;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 entry = HeaderSize + i * EntrySize;
        // A side of 0 stands for 256, the largest that one byte cannot hold. Images stored as
        // PNG often give no bit count; they are of the full 32 bits.
        const int width = static_cast<uint8_t>(directory[entry]);
        const int height = static_cast<uint8_t>(directory[entry + 1]);
        const long long area =
            static_cast<long long>(width ? width : 256) * (height ? height : 256);
        const unsigned bits = U16(directory, entry + 6) ? U16(directory, entry + 6) : 32;
        // Starting from -1, the first entry is taken whatever its size. Of two 32x32 images with 8
        // and 32 bits the second wins; on a full tie the earlier one stays.
        if (area > bestArea || (area == bestArea && bits > bestBits)) {
            best = static_cast<int>(i);
            bestArea = area;
            bestBits = bits;
        }
    }
    return best;
}

bool TIconDirectory::HoldsDamagedPng(QIODevice& device, int index) {
    const QByteArray directory = device.peek(HeaderSize + (index + 1) * EntrySize);
    if (index < 0 || directory.size() < HeaderSize + (index + 1) * EntrySize) {
        return false;
    }
    const qint64 entry = HeaderSize + index * EntrySize;
    const qint64 size = U32(directory, entry + 8);
    const qint64 start = device.pos();
    const qint64 offset = start + U32(directory, entry + 12);
    // The entry ends where it says or where the file does, whichever comes first.
    const qint64 end =
        device.size() > 0 ? std::min(offset + size, start + device.size()) : offset + size;
    if (!device.seek(offset)) {
        return false;
    }
    bool damaged = false;
    if (device.read(PngSignatureSize) == QByteArray(PngSignature, PngSignatureSize)) {
        qint64 at = offset + PngSignatureSize;
        while (at + ChunkHeaderSize <= end) {
            if (!device.seek(at)) {
                break;
            }
            const QByteArray header = device.read(ChunkHeaderSize);
            if (header.size() < ChunkHeaderSize) {
                break;
            }
            const qint64 length = U32(header, 0, true);
            // Both sides are 64-bit, so a huge length cannot wrap. With 20 bytes left from the
            // chunk's start, a length of 8 still fits and 9 is damage. With fewer than 12 left
            // even an empty chunk fails, and so does an IEND cut short, since its name is looked
            // at only afterwards.
            if (length > end - at - ChunkHeaderSize - ChunkCheckSize) {
                damaged = true;
                break;
            }
            if (header.mid(4, 4) == "IEND") {
                break;
            }
            // Each pass moves on by at least 12 bytes, even for an empty chunk, so the walk ends.
            at += ChunkHeaderSize + length + ChunkCheckSize;
        }
    }
    device.seek(start);
    return damaged;
}
