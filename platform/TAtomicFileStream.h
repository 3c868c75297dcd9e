#pragma once

#include <string>

#include "platform/TFileStream.h"

/// Writes a new version of a file without putting the old one at risk. The bytes go to a new
/// file in the same folder; `Commit` flushes it to the disk and only then renames it over the
/// target. A stream destroyed without a successful `Commit` removes the new file, so a write
/// that fails half-way leaves the old file exactly as it was.
///
/// Where the file system allows it, the new file has no name until `Commit` links it in just
/// before the rename, so that a process killed during the write leaves nothing behind.
/// Elsewhere it has a hidden name from the start (see TempFiles.h); such files that killed
/// processes left are removed at the next save of the same target.
///
/// While the stream lives, an existing target is held open with the same exclusive lock as any
/// other opener takes, so a target that another opener holds fails here as it would for a plain
/// creation.
///
/// A target that is a symbolic link is written through the link: the file it names is
/// replaced, or made when it does not exist yet, and the link stays as it is. This is what a
/// plain creation through the link does too.
class TAtomicFileStream : public TFileStream {
public:
    enum TTempFile {
        /// A new file without a name where the file system allows it (the normal way).
        tfUnnamed,
        /// A new file with a hidden name, as on file systems without unnamed files.
        tfNamed,
    };

    /// Fails with `EFCreateError` naming `fileName` when the target is held by another opener,
    /// cannot be written, is not a regular file or is a loop of links (the message then says
    /// which), or when its folder takes no new file. Never waits for a FIFO or a device.
    explicit TAtomicFileStream(const std::string& fileName, TTempFile tempFile = tfUnnamed);

    /// Removes the new file unless it was committed.
    ~TAtomicFileStream() override;

    /// Puts the written bytes in place of the target; fails with `EWriteError`, leaving the
    /// target untouched.
    void Commit();

    /// The file that `Commit` replaces: the target after every link is followed.
    const std::string& TargetName() const { return target_; }

    /// Whether the new file has had a name all along (false for an unnamed one until `Commit`).
    bool HasNamedTempFile() const { return !tempName_.empty(); }

private:
    void LockTarget(const std::string& fileName);
    int CreateUnnamed(mode_t mode);
    int CreateNamed(mode_t mode);
    void LinkUnnamed();
    void ReleaseTarget();

    std::string target_;
    std::string tempName_;
    int targetHandle_ = -1;
    bool committed_ = false;
};
