/*
 * Keeps the bytes in memory, with one position that reads and writes share and advance.
 */
#include "platform/TMemoryStream.h"

#include <algorithm>
#include <cstring>

TMemoryStream::TMemoryStream(std::string_view bytes) : data_(bytes) {}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
    // A position past the end reads nothing; this also keeps the subtraction below from wrapping.
    if (count == 0 || position_ >= data_.size()) {
        return 0;
    }
    const std::size_t n = std::min(count, data_.size() - position_);
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // Grows only past the end: with 4 bytes held, writing 2 at position 6 makes 8, and bytes 4 and
    // 5 become zero.
    if (position_ + count > data_.size()) {
        data_.resize(position_ + count);
    }
    std::memcpy(data_.data() + position_, buffer, count);
    position_ += count;
    return count;
}

std::int64_t TMemoryStream::Size() const {
    return static_cast<std::int64_t>(data_.size());
}

std::int64_t TMemoryStream::Position() const {
    return static_cast<std::int64_t>(position_);
}

void TMemoryStream::SetPosition(std::int64_t position) {
    position_ = position > 0 ? static_cast<std::size_t>(position) : 0;
}
