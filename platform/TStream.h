#pragma once

#include <cstddef>
#include <cstdint>

/// A byte stream with exact reads and writes. Subclasses move the bytes; `ReadBuffer` and
/// `WriteBuffer` turn a short transfer into the stream's error, so that the store's readers and
/// writers never have to check counts themselves.
class TStream {
public:
    virtual ~TStream();

    /// Reads up to `count` bytes and returns how many were read; fewer only at the end of the
    /// data or on a failure of the medium.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;

    /// Writes up to `count` bytes and returns how many were taken; fewer only on a failure.
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;

    /// The length of the data in bytes.
    virtual std::int64_t Size() const = 0;

    /// The offset of the next byte to be read or written.
    virtual std::int64_t Position() const = 0;

    /// The number of bytes between the position and the end of the data.
    std::int64_t Remaining() const;

    /// Reads exactly `count` bytes or fails with `EReadError` ("Stream read error").
    void ReadBuffer(void* buffer, std::size_t count);

    /// Writes exactly `count` bytes or fails with `EWriteError`.
    void WriteBuffer(const void* buffer, std::size_t count);
};
