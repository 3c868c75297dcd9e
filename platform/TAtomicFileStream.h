#pragma once

#include <string>

#include "platform/TFileStream.h"

/// Writes a new version of a file without putting the old one at risk. The bytes go to a new,
/// hidden file in the same folder; `Commit` flushes it to the disk and only then renames it over
/// the target. A stream destroyed without a successful `Commit` removes the new file, so a write
/// that fails half-way leaves the old file exactly as it was.
///
/// While the stream lives, an existing target is held open with the same exclusive lock as any
/// other opener takes, so a target that another opener holds fails here as it would for a plain
/// creation. A target that is a symbolic link is written through the link.
class TAtomicFileStream : public TFileStream {
public:
    /// Fails with `EFCreateError` naming `fileName` when the target is held by another opener,
    /// cannot be written, is not a regular file, or when its folder takes no new file.
    explicit TAtomicFileStream(const std::string& fileName);

    /// Removes the new file unless it was committed.
    ~TAtomicFileStream() override;

    /// Puts the written bytes in place of the target; fails with `EWriteError`, leaving the
    /// target untouched.
    void Commit();

    /// The file that `Commit` replaces.
    const std::string& TargetName() const { return target_; }

private:
    void ReleaseTarget();

    std::string target_;
    std::string tempName_;
    int targetHandle_ = -1;
    bool committed_ = false;
};
