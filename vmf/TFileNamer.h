#pragma once

#include <set>
#include <string>

/// Names the files of one folder of an export after the titles of items: each title made a
/// name that file systems accept (also those of the store's platform, so that an export can be
/// copied there), and numbered " (2)", " (3)" when the folder already has that name, compared
/// without regard to case.
class TFileNamer {
public:
    /// A name for `title` (UTF-8) followed by `extension` (".md", or "" for a folder) that no
    /// earlier name of the folder takes.
    std::string Take(const std::string& title, const std::string& extension);

    /// Marks `name` as taken, as it is.
    void Reserve(const std::string& name);

    /// `title` with the characters that file systems refuse replaced by "_", without the blanks
    /// and dots they trim, cut to a length every file system takes; "untitled" for nothing left.
    static std::string SafeName(const std::string& title);

private:
    std::set<std::string> taken_;
};
