#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Reads a fuzz input as a sequence of small values. Past the end every value is 0 and every
/// run of bytes is empty, so that any input is a complete program for a target to follow.
class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* data, std::size_t size);

    bool AtEnd() const { return position_ >= size_; }

    std::uint8_t Byte();

    /// The next `count` bytes (at most 8) as an unsigned value, lowest byte first.
    std::uint64_t Bits(int count);

    /// The next `count` bytes, or as many as are left.
    std::string_view Bytes(std::size_t count);

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};
