#pragma once

#include <cstddef>
#include <cstdint>

/// A little-endian reader over a fixed range of bytes that it does not own. Every read is checked
/// against the range first; a read past its end throws EInvalidGraphic, so a damaged metafile can
/// never make the players look outside the bytes they were given.
class TByteReader {
public:
    TByteReader() = default;
    TByteReader(const char* data, size_t size) : data_(data), size_(size) {}

    size_t Size() const { return size_; }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    const char* Data() const { return data_; }

    /// Moves to an offset from the start of the range; the end itself is allowed.
    void Seek(size_t offset);
    void Skip(size_t count);

    uint8_t U8();
    uint16_t U16();
    int16_t I16();
    uint32_t U32();
    int32_t I32();
    float F32();

    /// Returns the next count bytes and moves past them.
    const char* Bytes(size_t count);
    /// A reader over the next count bytes; this reader moves past them.
    TByteReader Take(size_t count);
    /// A reader over count bytes at an offset from the start of this range; this reader stays.
    TByteReader Slice(size_t offset, size_t count) const;

    /// Whether count items of itemSize bytes each are still there to be read.
    bool Holds(size_t count, size_t itemSize) const;

private:
    void Require(size_t count) const;

    const char* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
};
