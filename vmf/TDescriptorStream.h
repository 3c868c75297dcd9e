#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/TStream.h"

/// A write-only stream over a descriptor that the process already holds open, such as standard
/// output. It never closes the descriptor. A buffered stream collects small writes and hands
/// them to the system in large blocks; an unbuffered one (standard error) writes at once.
class TDescriptorStream : public TStream {
public:
    TDescriptorStream(int handle, bool buffered);

    /// Writes what is still buffered; a failure here is not reported: call `Flush` first.
    ~TDescriptorStream() override;

    TDescriptorStream(const TDescriptorStream&) = delete;
    TDescriptorStream& operator=(const TDescriptorStream&) = delete;

    /// Reads nothing: the stream only writes.
    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Size() const override;
    std::int64_t Position() const override;

    /// Hands the buffered bytes to the system; fails with `EWriteError`.
    void Flush();

    /// The `errno` of the write that failed, 0 while none has.
    int ErrorNumber() const override;

    /// Whether the descriptor is a terminal.
    bool IsTerminal() const;

private:
    bool FlushBuffer();
    bool WriteDirect(const char* bytes, std::size_t count);

    int handle_;
    std::unique_ptr<char[]> buffer_;
    std::int64_t handed_ = 0;
    bool failed_ = false;
    int error_ = 0;
};
