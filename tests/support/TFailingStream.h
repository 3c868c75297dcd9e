#pragma once

#include <cstddef>

#include "platform/TStream.h"

/// A stream over another that passes on the first `limit` bytes, read and written together, and
/// then takes or gives nothing more, as a full disk or a cut file would. Size and position are
/// those of the inner stream.
class TFailingStream : public TStream {
public:
    TFailingStream(TStream& inner, std::size_t limit);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Size() const override;
    std::int64_t Position() const override;

    /// How many bytes may still pass.
    std::size_t Left() const { return left_; }

private:
    TStream& inner_;
    std::size_t left_;
};
