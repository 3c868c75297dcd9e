/*
 * Gathers small writes in one block and hands them to a descriptor, counting the bytes the system
 * takes. The write window covers the free part of the block, so `WriteNext()` marks where the
 * buffered bytes end. The first failure is remembered: from then on `Write` takes nothing and
 * `Flush` throws.
 */
#include "vmf/TDescriptorStream.h"

#include <unistd.h>

#include <cerrno>

#include <cstring>

#include "platform/EWriteError.h"
#include "platform/FileSystem.h"

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

}  // namespace

TDescriptorStream::TDescriptorStream(int handle, bool buffered) : handle_(handle) {
    if (buffered) {
        buffer_ = std::make_unique_for_overwrite<char[]>(BufferSize);
        SetWriteWindow(buffer_.get(), buffer_.get() + BufferSize);
    }
}

TDescriptorStream::~TDescriptorStream() {
    FlushBuffer();
}

std::size_t TDescriptorStream::Read(void* /*buffer*/, std::size_t /*count*/) {
    return 0;
}

std::size_t TDescriptorStream::Write(const void* buffer, std::size_t count) {
    // Older bytes must leave first: this keeps the output in order and empties the block, whose
    // start the copy below overwrites.
    if (failed_ || !FlushBuffer()) {
        return 0;
    }
    const char* bytes = static_cast<const char*>(buffer);
    // What fits goes into the buffer; a larger block goes out at once, without a copy.
    if (buffer_ && count < BufferSize) {
        std::memcpy(buffer_.get(), bytes, count);
        SetWriteWindow(buffer_.get() + count, buffer_.get() + BufferSize);
        return count;
    }
    return WriteDirect(bytes, count) ? count : 0;
}

std::int64_t TDescriptorStream::Size() const {
    return Position();
}

std::int64_t TDescriptorStream::Position() const {
    // After a failure the window is null, so the position falls back to what the system really
    // took.
    const std::int64_t buffered =
        buffer_ && WriteNext() != nullptr ? WriteNext() - buffer_.get() : 0;
    return handed_ + buffered;
}

void TDescriptorStream::Flush() {
    if (failed_ || !FlushBuffer()) {
        throw EWriteError(error_);
    }
}

int TDescriptorStream::ErrorNumber() const {
    return error_;
}

bool TDescriptorStream::IsTerminal() const {
    return ::isatty(handle_) == 1;
}

bool TDescriptorStream::FlushBuffer() {
    if (!buffer_ || WriteNext() == buffer_.get()) {
        return !failed_;
    }
    const auto count = static_cast<std::size_t>(WriteNext() - buffer_.get());
    // Reset before writing, because a failing `WriteDirect` closes the window and a later reset
    // would open it again.
    SetWriteWindow(buffer_.get(), buffer_.get() + BufferSize);
    return WriteDirect(buffer_.get(), count);
}

bool TDescriptorStream::WriteDirect(const char* bytes, std::size_t count) {
    const std::size_t written = WriteAll(handle_, bytes, count);
    // A partial write counts too: if 1000 of 65536 bytes went out, the position grows by 1000.
    handed_ += static_cast<std::int64_t>(written);
    if (written < count) {
        // Every later write fails too, so that the writer learns of it when it flushes.
        error_ = errno;
        failed_ = true;
        SetWriteWindow(nullptr, nullptr);
        return false;
    }
    return true;
}
