#pragma once

#include <memory>
#include <string>

#include "platform/TStream.h"

/// A buffered stream over a file descriptor. The store reads and writes its files field by
/// field; the buffer turns that into a few large system calls.
///
/// Opening takes an exclusive advisory lock without waiting, so a file that another opener holds
/// fails to open just as an unshared file would. Opening never waits either for an entry that is
/// no file (a FIFO, a device): reading opens regular files only, creating also character
/// devices, and the failure's message says what the entry was. The descriptor and the lock are
/// released when the stream is destroyed.
class TFileStream : public TStream {
public:
    enum TMode {
        /// Opens an existing file for reading only; fails with `EFOpenError`.
        fmOpenRead,
        /// Creates the file, or empties an existing one, for reading and writing; fails with
        /// `EFCreateError`.
        fmCreate,
    };

    TFileStream(const std::string& fileName, TMode mode);

    /// Writes what is still buffered. A failure here cannot be reported; callers that must know
    /// whether the bytes reached the file call `Flush` first.
    ~TFileStream() override;

    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Size() const override;
    std::int64_t Position() const override;

    /// Hands the buffered bytes to the system; fails with `EWriteError`.
    void Flush();

    /// `Flush`, then waits until the file's data is on the disk; fails with `EWriteError`.
    void Sync();

    const std::string& FileName() const { return fileName_; }

    /// The `errno` of the first read or write of the file that failed, 0 while none has.
    int ErrorNumber() const override;

protected:
    /// A stream without a file, for subclasses that make their descriptor themselves and hand it
    /// over with `Attach`.
    TFileStream() = default;

    /// Takes over an open, locked descriptor positioned at offset 0 of an empty file.
    void Attach(int handle, const std::string& fileName);

    /// `Flush` and closes the descriptor; fails with `EWriteError` when either fails.
    void Close();

    /// Closes the descriptor without writing what is still buffered.
    void Discard();

    /// The open descriptor, or -1.
    int Handle() const { return handle_; }

    /// Hands each few mebibytes written to the system's writeback as soon as they are written,
    /// so that the disk writes them while the rest is still being made and a later `Sync` waits
    /// only for the last of them. For files that are synced once they are written.
    void WriteBehind() { writeBehind_ = true; }

private:
    enum class TBufferUse { None, Reading, Writing };

    bool FlushBuffer();
    void DropReadBuffer();
    /// Forgets what the buffer holds and closes both windows.
    void Forget();
    void Fail();
    std::size_t ReadDirect(char* buffer, std::size_t count);
    bool WriteDirect(const char* buffer, std::size_t count);
    void HandOnWritten();
    /// Makes the buffer at least `size` bytes long.
    void EnsureBuffer(std::size_t size);

    std::string fileName_;
    int handle_ = -1;
    // While reading, the read window of the base class spans the unread part of the buffer;
    // while writing, the write window spans its free part.
    std::unique_ptr<char[]> buffer_;
    std::size_t bufferSize_ = 0;
    TBufferUse use_ = TBufferUse::None;
    // The descriptor's own offset and the length of the file, kept here so that neither costs a
    // system call.
    std::int64_t handlePos_ = 0;
    std::int64_t size_ = 0;
    // With write-behind on, the offset up to which the bytes have been handed to writeback.
    std::int64_t handedOn_ = 0;
    bool writeBehind_ = false;
    bool failed_ = false;
    int error_ = 0;
};
