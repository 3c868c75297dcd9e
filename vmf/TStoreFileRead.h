#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TProgress;
class TVestamoorFile;

/// One store file read whole through the store's own reader, and what the reading came to:
/// the folder with everything that was read, and, when reading failed, the store's error and
/// the offset at which reading stopped. A damaged or unreadable file is an outcome here, not a
/// failure, so that a caller can report it and go on with the next file.
class TStoreFileRead {
public:
    /// Reads `path` whole, showing the progress in bytes.
    TStoreFileRead(const std::string& path, TProgress& progress);

    ~TStoreFileRead();
    TStoreFileRead(TStoreFileRead&&) noexcept;
    TStoreFileRead& operator=(TStoreFileRead&&) noexcept;

    const std::string& Path() const { return path_; }

    /// Whether the file could be opened for reading; if not, `Error` is the store's message and
    /// `Reason` says why.
    bool Opened() const { return opened_; }

    /// Whether reading failed after the file was opened.
    bool Damaged() const { return !error_.empty() && opened_; }

    /// The store's message for the failure ("Invalid VMF file", "Stream read error", ...), the
    /// one the window shows; empty when the file read whole.
    const std::string& Error() const { return error_; }

    /// Why the file could not be opened ("No such file or directory", ...).
    const std::string& Reason() const { return reason_; }

    /// The offset just after the last byte the reader took: where reading stopped, or the end
    /// of the record when the file read whole.
    std::int64_t StoppedAt() const { return stoppedAt_; }

    /// The length of the file in bytes.
    std::int64_t FileSize() const { return fileSize_; }

    /// Whether reading stopped at the magic field of the header, the first 16 bytes.
    bool MagicDamaged() const { return magicDamaged_; }

    /// Where reading stopped, in words: "reading stopped at byte 130 (0x82), the end of the
    /// file".
    std::string StopDescription() const;

    /// Whether the folder record behind a damaged magic field was read (`ReadPastMagic`).
    bool ReadPastMagic() const { return readPastMagic_; }

    /// After a damaged magic field, reads the folder record behind the header all the same,
    /// with the store's reader of folder records; `Error` and `StoppedAt` then tell how that
    /// reading ended.
    void ReadRecordPastMagic(TProgress& progress);

    /// What was read; the folder of a file that could not be opened is empty.
    TVestamoorFile& Folder() const { return *folder_; }

    /// Hands the folder over; `Folder` must not be called afterwards.
    std::unique_ptr<TVestamoorFile> TakeFolder();

private:
    void Read(TProgress& progress);

    std::string path_;
    std::unique_ptr<TVestamoorFile> folder_;
    bool opened_ = false;
    std::string error_;
    std::string reason_;
    std::int64_t stoppedAt_ = 0;
    std::int64_t fileSize_ = 0;
    bool magicDamaged_ = false;
    bool readPastMagic_ = false;
};
