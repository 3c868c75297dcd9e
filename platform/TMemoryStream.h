#pragma once

#include <string>
#include <string_view>

#include "platform/TStream.h"

/// A stream over bytes held in memory. Writing past the end makes the data longer; reading stops
/// at the end.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;

    /// A stream that holds a copy of `bytes`, positioned at the start.
    explicit TMemoryStream(std::string_view bytes);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Size() const override;
    std::int64_t Position() const override;

    /// Moves the position; a position past the end reads nothing, and a write there fills the
    /// gap with zero bytes.
    void SetPosition(std::int64_t position);

    /// The whole content.
    const std::string& Bytes() const { return data_; }

private:
    std::string data_;
    std::size_t position_ = 0;
};
