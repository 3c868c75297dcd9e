/*
 * Gathers bytes in memory and writes them out in blocks of 1 MiB or more. A pointer from `Room` is
 * good only until the next `Room` or `Append`, which may flush or reallocate. The owner must call
 * `Flush` at the end, as destruction writes nothing.
 */
#include "vmf/TOutBuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/TStream.h"

namespace {

// The buffer goes to the stream once it holds this much.
constexpr std::size_t Block = 1 << 20;

}  // namespace

TOutBuffer::TOutBuffer(TStream& out) : out_(out) {
    Grow(2 * Block);
}

void TOutBuffer::Append(std::string_view bytes) {
    char* next = Room(bytes.size());
    std::memcpy(next, bytes.data(), bytes.size());
    Advance(next + bytes.size());
}

char* TOutBuffer::Room(std::size_t size) {
    if (size_ >= Block) {
        Flush();
    }
    // Less than 1 MiB is held here and the capacity is at least 2 MiB, so only a request above 1
    // MiB can make the buffer grow.
    if (capacity_ - size_ < size) {
        Grow(size_ + size);
    }
    return buffer_.get() + size_;
}

void TOutBuffer::Advance(char* end) {
    size_ = static_cast<std::size_t>(end - buffer_.get());
}

void TOutBuffer::Flush() {
    if (size_ > 0) {
        out_.WriteBuffer(buffer_.get(), size_);
        size_ = 0;
    }
}

void TOutBuffer::Grow(std::size_t size) {
    const std::size_t capacity = std::max(size, 2 * capacity_);
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) {
        std::memcpy(grown.get(), buffer_.get(), size_);
    }
    buffer_ = std::move(grown);
    capacity_ = capacity;
}
