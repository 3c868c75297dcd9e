/*
 * Completes exact transfers that do not fit the window with one virtual call, throwing on a short
 * count.
 */
#include "platform/TStream.h"

#include "platform/EReadError.h"
#include "platform/EWriteError.h"

TStream::~TStream() = default;

std::int64_t TStream::Remaining() const {
    const std::int64_t rest = Size() - Position();
    return rest > 0 ? rest : 0;
}

void TStream::ReadBufferSlowly(void* buffer, std::size_t count) {
    // A zero count always lands here, as `count - 1` wraps to the maximum in `ReadBuffer`.
    if (count != 0 && Read(buffer, count) != count) {
        throw EReadError(ErrorNumber());
    }
}

void TStream::WriteBufferSlowly(const void* buffer, std::size_t count) {
    if (count != 0 && Write(buffer, count) != count) {
        throw EWriteError(ErrorNumber());
    }
}
