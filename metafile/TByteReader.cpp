/*
 * Reads little-endian values from a byte range that it points into without copying, advancing a
 * position as it goes. Reads pass through Require, so a shortage throws EInvalidGraphic before the
 * position moves.
 */
#include "metafile/TByteReader.h"

#include <cstring>

#include "platform/EInvalidGraphic.h"

namespace {

[[noreturn]] void Truncated() {
    throw EInvalidGraphic("The metafile is truncated or damaged");
}

}  // namespace

void TByteReader::Require(size_t count) const {
    // Subtracting avoids the overflow that pos_ + count could suffer; pos_ never exceeds size_.
    if (count > size_ - pos_) {
        Truncated();
    }
}

bool TByteReader::Holds(size_t count, size_t itemSize) const {
    // Dividing avoids overflow in count * itemSize: with 10 bytes left, two 4-byte items fit,
    // three do not.
    return itemSize == 0 || count <= Remaining() / itemSize;
}

void TByteReader::Seek(size_t offset) {
    if (offset > size_) {
        Truncated();
    }
    pos_ = offset;
}

void TByteReader::Skip(size_t count) {
    Require(count);
    pos_ += count;
}

uint8_t TByteReader::U8() {
    Require(1);
    return static_cast<uint8_t>(data_[pos_++]);
}

uint16_t TByteReader::U16() {
    // A separate statement fixes the read order: bytes 34 12 (hex) give 0x1234.
    const uint16_t low = U8();
    return static_cast<uint16_t>(low | (U8() << 8));
}

int16_t TByteReader::I16() {
    return static_cast<int16_t>(U16());
}

uint32_t TByteReader::U32() {
    const uint32_t low = U16();
    return low | (static_cast<uint32_t>(U16()) << 16);
}

int32_t TByteReader::I32() {
    return static_cast<int32_t>(U32());
}

float TByteReader::F32() {
    const uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

const char* TByteReader::Bytes(size_t count) {
    Require(count);
    const char* start = data_ + pos_;
    pos_ += count;
    return start;
}

TByteReader TByteReader::Take(size_t count) {
    const char* start = Bytes(count);
    return TByteReader(start, count);
}

TByteReader TByteReader::Slice(size_t offset, size_t count) const {
    // The offset counts from the start of the range, not from pos_, which stays put.
    if (offset > size_ || count > size_ - offset) {
        Truncated();
    }
    return TByteReader(data_ + offset, count);
}
