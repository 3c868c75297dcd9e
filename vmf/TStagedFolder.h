#pragma once

#include <string>

/// A folder that an export fills beside its target and renames into place once it is whole, so
/// that a run that fails or is killed leaves no half-made tree at the target. The folder is new
/// and made by the tool, so nothing in it is a link that a write could follow.
///
/// It is hidden, named ".TARGET.vmf-PID-N"; a folder of that form that a killed run left (its
/// process gone) is removed when the next export beside the same target begins.
class TStagedFolder {
public:
    /// Makes the folder beside `target`. Fails with `EToolError` (exit status 2) naming why.
    explicit TStagedFolder(const std::string& target);

    /// Removes the folder and everything in it unless it was committed.
    ~TStagedFolder();

    TStagedFolder(const TStagedFolder&) = delete;
    TStagedFolder& operator=(const TStagedFolder&) = delete;

    const std::string& Path() const { return path_; }

    /// Puts the folder in place of the target. An existing target is swapped out in one step
    /// and then removed, when `replace`; without it, an existing target fails. Fails with
    /// `EToolError` (exit status 2), leaving the target as it was.
    void Commit(bool replace);

private:
    void SweepStale() const;

    std::string target_;
    std::string path_;
    bool committed_ = false;
};
