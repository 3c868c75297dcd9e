#include "platform/TFileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/EFCreateError.h"
#include "platform/EFOpenError.h"
#include "platform/EWriteError.h"
#include "platform/FileSystem.h"

namespace {

// Reading copies each field out of the buffer into the store's fresh memory: a buffer that
// stays in the processor's nearest caches beside that memory reads fastest. Writing hands the
// buffer to the system, which costs less per byte in larger calls.
constexpr std::size_t ReadBufferSize = 64 * 1024;
constexpr std::size_t WriteBufferSize = 256 * 1024;

// How many written bytes write-behind gathers before it hands them on: large enough that the
// disk gets long runs, small enough that it starts while the writer is still at work.
constexpr std::int64_t WriteBehindStep = std::int64_t{4} << 20;

// Opens and locks a file; returns the descriptor, or -1 after closing whatever was opened, with
// `errno` telling which call failed and why, and `refusal` saying what the entry is when it is
// no file to open.
int OpenLocked(const std::string& fileName, int flags, bool allowCharDevice, struct stat& info,
               std::string& refusal) {
    const int handle = OpenRegularFile(fileName, flags, info, refusal, allowCharDevice);
    if (handle >= 0 && ::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(handle);
        errno = error;
        return -1;
    }
    return handle;
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName, TMode mode) : fileName_(fileName) {
    struct stat info {};
    std::string refusal;
    if (mode == fmOpenRead) {
        handle_ = OpenLocked(fileName, O_RDONLY, false, info, refusal);
        if (handle_ < 0) {
            throw EFOpenError(fileName, refusal.empty() ? errno : 0, refusal);
        }
        size_ = info.st_size;
        return;
    }
    // A character device takes what is written as a file would (/dev/null, or /dev/full for a
    // full disk); a FIFO would take it only while someone reads. The file is emptied only once
    // the lock is held, so that a file another opener holds keeps its content.
    handle_ = OpenLocked(fileName, O_RDWR | O_CREAT, true, info, refusal);
    if (handle_ < 0 || (S_ISREG(info.st_mode) && ::ftruncate(handle_, 0) != 0)) {
        const int error = errno;
        if (handle_ >= 0) {
            ::close(handle_);
        }
        throw EFCreateError(fileName, refusal.empty() ? error : 0, refusal);
    }
}

TFileStream::~TFileStream() {
    if (handle_ >= 0) {
        FlushBuffer();
        ::close(handle_);
    }
}

void TFileStream::Attach(int handle, const std::string& fileName) {
    Forget();
    handle_ = handle;
    fileName_ = fileName;
    handlePos_ = 0;
    size_ = 0;
    handedOn_ = 0;
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
    if (count == 0 || handle_ < 0) {
        return 0;
    }
    if (use_ == TBufferUse::Writing && !FlushBuffer()) {
        return 0;
    }
    char* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        if (use_ == TBufferUse::Reading && Buffered() > 0) {
            const std::size_t n = std::min(count - done, Buffered());
            std::memcpy(out + done, ReadNext(), n);
            SetReadWindow(ReadNext() + n, ReadEnd());
            done += n;
            continue;
        }
        // A request at least as large as the buffer goes straight into the caller's memory, so
        // a long text is read once, into the place where it stays.
        if (count - done >= ReadBufferSize) {
            const std::size_t n = ReadDirect(out + done, count - done);
            if (n == 0) {
                break;
            }
            done += n;
            continue;
        }
        EnsureBuffer(ReadBufferSize);
        const std::size_t n = ReadDirect(buffer_.get(), ReadBufferSize);
        use_ = TBufferUse::Reading;
        SetWriteWindow(nullptr, nullptr);
        SetReadWindow(buffer_.get(), buffer_.get() + n);
        if (n == 0) {
            break;
        }
    }
    return done;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
    if (count == 0 || handle_ < 0 || failed_) {
        return 0;
    }
    DropReadBuffer();
    const char* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        if (use_ == TBufferUse::Writing && WriteNext() == WriteEnd() && !FlushBuffer()) {
            return done;
        }
        if ((use_ != TBufferUse::Writing || WriteNext() == buffer_.get()) &&
            count - done >= WriteBufferSize) {
            if (!WriteDirect(in + done, count - done)) {
                Fail();
                return done;
            }
            return count;
        }
        if (use_ != TBufferUse::Writing) {
            EnsureBuffer(WriteBufferSize);
            use_ = TBufferUse::Writing;
            SetWriteWindow(buffer_.get(), buffer_.get() + WriteBufferSize);
        }
        const std::size_t n =
            std::min(count - done, static_cast<std::size_t>(WriteEnd() - WriteNext()));
        std::memcpy(WriteNext(), in + done, n);
        SetWriteWindow(WriteNext() + n, WriteEnd());
        done += n;
    }
    return done;
}

std::int64_t TFileStream::Size() const {
    // Bytes written into the window since the last call reach `size_` only when flushed.
    return std::max(size_, Position());
}

std::int64_t TFileStream::Position() const {
    switch (use_) {
        case TBufferUse::Reading:
            return handlePos_ - static_cast<std::int64_t>(Buffered());
        case TBufferUse::Writing:
            return handlePos_ + static_cast<std::int64_t>(WriteNext() - buffer_.get());
        case TBufferUse::None:
            break;
    }
    return handlePos_;
}

void TFileStream::Flush() {
    if (failed_ || !FlushBuffer()) {
        throw EWriteError(error_);
    }
}

void TFileStream::Sync() {
    Flush();
    if (handle_ >= 0 && ::fsync(handle_) != 0) {
        throw EWriteError(errno);
    }
}

int TFileStream::ErrorNumber() const {
    return error_;
}

void TFileStream::Close() {
    if (handle_ < 0) {
        return;
    }
    bool written = !failed_ && FlushBuffer();
    if (::close(handle_) != 0) {
        written = false;
        error_ = errno;
    }
    handle_ = -1;
    Forget();
    if (!written) {
        throw EWriteError(error_);
    }
}

void TFileStream::Discard() {
    if (handle_ >= 0) {
        ::close(handle_);
        handle_ = -1;
    }
    Forget();
}

void TFileStream::Forget() {
    use_ = TBufferUse::None;
    SetReadWindow(nullptr, nullptr);
    SetWriteWindow(nullptr, nullptr);
}

void TFileStream::Fail() {
    // A failed write leaves the file short; every later write and flush fails too, so that
    // the writer learns of it at the latest when it flushes. Closing the windows sends every
    // later write through `Write`, which refuses it. The failed write's reason stays with it.
    if (!failed_) {
        error_ = errno;
    }
    failed_ = true;
    Forget();
}

bool TFileStream::FlushBuffer() {
    if (use_ != TBufferUse::Writing || WriteNext() == buffer_.get()) {
        return !failed_;
    }
    if (!WriteDirect(buffer_.get(), static_cast<std::size_t>(WriteNext() - buffer_.get()))) {
        Fail();
        return false;
    }
    SetWriteWindow(buffer_.get(), WriteEnd());
    return true;
}

void TFileStream::DropReadBuffer() {
    if (use_ != TBufferUse::Reading) {
        return;
    }
    // The descriptor has read ahead of the stream; move it back to where the stream stands.
    const std::int64_t position = Position();
    if (position != handlePos_) {
        ::lseek(handle_, position, SEEK_SET);
        handlePos_ = position;
    }
    Forget();
}

std::size_t TFileStream::ReadDirect(char* buffer, std::size_t count) {
    for (;;) {
        const ssize_t n = ::read(handle_, buffer, count);
        if (n >= 0) {
            handlePos_ += n;
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) {
            error_ = errno;
            return 0;
        }
    }
}

bool TFileStream::WriteDirect(const char* buffer, std::size_t count) {
    const std::size_t written = WriteAll(handle_, buffer, count);
    handlePos_ += static_cast<std::int64_t>(written);
    if (written < count) {
        return false;
    }
    size_ = std::max(size_, handlePos_);
    if (writeBehind_ && handlePos_ - handedOn_ >= WriteBehindStep) {
        HandOnWritten();
    }
    return true;
}

void TFileStream::HandOnWritten() {
    // Only a start of the writeback, which does not wait for the disk: a range that the system
    // cannot start now is written by the `Sync` that follows all the same.
    if (handlePos_ > handedOn_) {
        ::sync_file_range(handle_, handedOn_, handlePos_ - handedOn_, SYNC_FILE_RANGE_WRITE);
    }
    handedOn_ = handlePos_;
}

void TFileStream::EnsureBuffer(std::size_t size) {
    // Only called while the buffer holds nothing that is still needed.
    if (bufferSize_ < size) {
        buffer_ = std::make_unique_for_overwrite<char[]>(size);
        bufferSize_ = size;
    }
}
