#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TTempDir.h"

/// One entry of a package's file system, as `dpkg-deb -c` lists it.
struct TPackageEntry {
    /// The path without the leading "./"; a folder's path ends in "/".
    std::string Path;
    /// The mode as `ls -l` writes it, such as "-rw-r--r--".
    std::string Mode;
    /// The owner and group, such as "root/root".
    std::string Owner;
};

/// The Debian package that scripts/package makes from this source tree, made once for the whole
/// run into a temporary folder, listed and unpacked there.
class TBuiltPackage {
public:
    /// Makes the package on the first call; later calls return the same one.
    static const TBuiltPackage& Get();

    /// Whether the package was made, listed and unpacked; `Log` says what went wrong if not.
    bool Made() const { return made_; }
    /// What scripts/package and dpkg-deb printed.
    const std::string& Log() const { return log_; }
    /// The .deb file.
    const std::filesystem::path& File() const { return file_; }
    /// The folder into which `dpkg-deb -x` unpacked the package.
    const std::filesystem::path& Unpacked() const { return unpacked_; }
    /// Every entry of the package, folders included, in the order of the archive.
    const std::vector<TPackageEntry>& Entries() const { return entries_; }
    /// One field of the control file, as `dpkg-deb -f` prints it, without the final newline.
    std::string Field(const std::string& name) const;

private:
    TBuiltPackage();
    bool Make();
    bool List();

    TTempDir dir_;
    bool made_ = false;
    std::string log_;
    std::filesystem::path file_;
    std::filesystem::path unpacked_;
    std::vector<TPackageEntry> entries_;
};
