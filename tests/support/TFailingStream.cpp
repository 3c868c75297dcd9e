/*
 * Cuts each request to the bytes still allowed and lowers that shared allowance by what the inner
 * stream really moved. With a limit of 10 and an inner stream that takes everything, two writes of
 * 8 return 8 and 2.
 */
#include "tests/support/TFailingStream.h"

#include <algorithm>

TFailingStream::TFailingStream(TStream& inner, std::size_t limit) : inner_(inner), left_(limit) {}

std::size_t TFailingStream::Read(void* buffer, std::size_t count) {
    const std::size_t n = inner_.Read(buffer, std::min(count, left_));
    left_ -= n;
    return n;
}

std::size_t TFailingStream::Write(const void* buffer, std::size_t count) {
    const std::size_t n = inner_.Write(buffer, std::min(count, left_));
    left_ -= n;
    return n;
}

std::int64_t TFailingStream::Size() const {
    return inner_.Size();
}

std::int64_t TFailingStream::Position() const {
    return inner_.Position();
}
