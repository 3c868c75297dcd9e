#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

/// A byte stream with exact reads and writes. Subclasses move the bytes; `ReadBuffer` and
/// `WriteBuffer` turn a short transfer into the stream's error, so that the store's readers and
/// writers never have to check counts themselves.
///
/// A buffered subclass may open a window on its buffer (`SetReadWindow`, `SetWriteWindow`):
/// exact reads and writes that fit in the window then copy straight from or into it without a
/// virtual call, which is what lets the store read and write its files field by field.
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

    /// The `errno` of the medium's last failed read or write, 0 when it has none to give; the
    /// exact reads and writes pass it on in their errors.
    virtual int ErrorNumber() const { return 0; }

    /// The number of bytes between the position and the end of the data.
    std::int64_t Remaining() const;

    /// How many bytes the next reads can take from the read window; all of them are in the
    /// stream, so a length up to this needs no call of `Remaining` to be checked.
    std::size_t Buffered() const { return static_cast<std::size_t>(readEnd_ - readNext_); }

    /// Reads the next `count` bytes, at most `Buffered()`, where they lie in the read window
    /// and returns them, so that a reader can take a field without copying it.
    const char* ReadInWindow(std::size_t count) {
        const char* at = readNext_;
        readNext_ += count;
        return at;
    }

    /// Reads exactly `count` bytes or fails with `EReadError` ("Stream read error").
    void ReadBuffer(void* buffer, std::size_t count) {
        if (count - 1 < Buffered()) {
            std::memcpy(buffer, readNext_, count);
            readNext_ += count;
            return;
        }
        ReadBufferSlowly(buffer, count);
    }

    /// Writes exactly `count` bytes or fails with `EWriteError`.
    void WriteBuffer(const void* buffer, std::size_t count) {
        if (count - 1 < static_cast<std::size_t>(writeEnd_ - writeNext_)) {
            std::memcpy(writeNext_, buffer, count);
            writeNext_ += count;
            return;
        }
        WriteBufferSlowly(buffer, count);
    }

protected:
    /// Lets exact reads take the bytes from `next` up to `end` directly; both null closes the
    /// window. A subclass reads `ReadNext` back to learn how far the reads have come.
    void SetReadWindow(const char* next, const char* end) {
        readNext_ = next;
        readEnd_ = end;
    }

    /// Lets exact writes put bytes from `next` up to `end` directly; both null closes it.
    void SetWriteWindow(char* next, char* end) {
        writeNext_ = next;
        writeEnd_ = end;
    }

    const char* ReadNext() const { return readNext_; }
    const char* ReadEnd() const { return readEnd_; }
    char* WriteNext() const { return writeNext_; }
    char* WriteEnd() const { return writeEnd_; }

private:
    void ReadBufferSlowly(void* buffer, std::size_t count);
    void WriteBufferSlowly(const void* buffer, std::size_t count);

    const char* readNext_ = nullptr;
    const char* readEnd_ = nullptr;
    char* writeNext_ = nullptr;
    char* writeEnd_ = nullptr;
};
