#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

class TStream;

/// Collects an exporter's output and hands it to a stream in large blocks. Writers either
/// append strings or write straight into room they ask for, so that a text is encoded into
/// the buffer without a copy in between.
class TOutBuffer {
public:
    explicit TOutBuffer(TStream& out);

    TOutBuffer(const TOutBuffer&) = delete;
    TOutBuffer& operator=(const TOutBuffer&) = delete;

    void Append(std::string_view bytes);

    /// Room for at least `size` bytes at the end of the buffer; write into it, then call
    /// `Advance` with the end of what was written.
    char* Room(std::size_t size);

    void Advance(char* end);

    /// Hands everything buffered to the stream; fails with the stream's write error.
    void Flush();

private:
    void Grow(std::size_t size);

    TStream& out_;
    std::unique_ptr<char[]> buffer_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
