#include "picture/TIconDirectory.h"

#include <QByteArray>
#include <cstdint>

namespace {

constexpr qint64 HeaderSize = 6;
constexpr qint64 EntrySize = 16;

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
        if (area > bestArea || (area == bestArea && bits > bestBits)) {
            best = static_cast<int>(i);
            bestArea = area;
            bestBits = bits;
        }
    }
    return best;
}
