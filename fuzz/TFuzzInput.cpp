/*
 * Moves one cursor through a buffer it doesn't own.
 */
#include "fuzz/TFuzzInput.h"

#include <algorithm>

TFuzzInput::TFuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

std::uint8_t TFuzzInput::Byte() {
    return AtEnd() ? 0 : data_[position_++];
}

std::uint64_t TFuzzInput::Bits(int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count && i < 8; ++i) {
        value |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    }
    return value;
}

std::string_view TFuzzInput::Bytes(std::size_t count) {
    // position_ never passes size_, so the subtraction can't wrap; the view returned points into
    // the caller's buffer.
    const std::size_t n = std::min(count, size_ - position_);
    const std::string_view bytes(reinterpret_cast<const char*>(data_) + position_, n);
    position_ += n;
    return bytes;
}
