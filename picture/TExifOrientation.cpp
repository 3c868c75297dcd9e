#include "picture/TExifOrientation.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char ExifName[] = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::size_t TiffStart = sizeof ExifName;
constexpr uint16_t OrientationTag = 0x0112;
constexpr uint16_t ShortType = 3;
constexpr std::size_t EntrySize = 12;

// The TIFF structure's fields, in the byte order its first two bytes name.
class TTiffFields {
public:
    TTiffFields(const unsigned char* data, std::size_t size, bool bigEndian)
        : data_(data), size_(size), bigEndian_(bigEndian) {}

    bool Holds(std::size_t offset, std::size_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }
    uint16_t U16(std::size_t offset) const {
        const unsigned a = data_[offset], b = data_[offset + 1];
        return static_cast<uint16_t>(bigEndian_ ? a << 8 | b : b << 8 | a);
    }
    uint32_t U32(std::size_t offset) const {
        const uint32_t high = U16(offset), low = U16(offset + 2);
        return bigEndian_ ? high << 16 | low : low << 16 | high;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    bool bigEndian_;
};

}  // namespace

int TExifOrientation::Read(const unsigned char* data, std::size_t size) {
    if (size < TiffStart + 8 || std::memcmp(data, ExifName, TiffStart) != 0) {
        return 1;
    }
    const unsigned char* tiff = data + TiffStart;
    const std::size_t tiffSize = size - TiffStart;
    const bool bigEndian = tiff[0] == 'M' && tiff[1] == 'M';
    if (!bigEndian && !(tiff[0] == 'I' && tiff[1] == 'I')) {
        return 1;
    }
    const TTiffFields fields(tiff, tiffSize, bigEndian);
    if (fields.U16(2) != 42) {
        return 1;
    }
    const std::size_t directory = fields.U32(4);
    if (!fields.Holds(directory, 2)) {
        return 1;
    }
    const std::size_t count = fields.U16(directory);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directory + 2 + i * EntrySize;
        if (!fields.Holds(entry, EntrySize)) {
            return 1;
        }
        if (fields.U16(entry) == OrientationTag) {
            // A short whose one value stands in the first half of the entry's value field.
            const int value = fields.U16(entry + 8);
            const bool valid = fields.U16(entry + 2) == ShortType && fields.U32(entry + 4) == 1 &&
                               value >= 1 && value <= 8;
            return valid ? value : 1;
        }
    }
    return 1;
}

QSize TExifOrientation::Shown(int orientation, QSize stored) {
    return Swaps(orientation) ? stored.transposed() : stored;
}

QPoint TExifOrientation::Shown(int orientation, QPoint stored, QSize size) {
    const int x = stored.x(), y = stored.y();
    const int right = size.width() - 1, bottom = size.height() - 1;
    switch (orientation) {
        case 2:  // mirrored left to right
            return {right - x, y};
        case 3:  // turned half round
            return {right - x, bottom - y};
        case 4:  // mirrored top to bottom
            return {x, bottom - y};
        case 5:  // the first row shown as the left column, the first column as the top row
            return {y, x};
        case 6:  // turned a quarter clockwise: the first row shown as the right column
            return {bottom - y, x};
        case 7:  // the first row as the right column, the first column as the bottom row
            return {bottom - y, right - x};
        case 8:  // turned a quarter anticlockwise: the first row shown as the left column
            return {y, right - x};
        default:
            return stored;
    }
}
