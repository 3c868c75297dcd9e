#pragma once

#include <set>
#include <string>

/// Names the files of one folder of an export after the titles of items: each title made a
/// name that file systems accept (also those of the store's platform, so that an export can be
/// copied there) and that note programs read as a plain name, and numbered " (2)", " (3)" when
/// the folder already has that name, compared without regard to case.
class TFileNamer {
public:
    /// A name for `title` (UTF-8) followed by `extension` (".md", or "" for a folder) that no
    /// earlier name of the folder takes.
    std::string Take(const std::string& title, const std::string& extension);

    /// Marks `name` as taken, as it is.
    void Reserve(const std::string& name);

    /// `title` (UTF-8) with each character that file systems refuse, or that note programs read
    /// as part of a link, tag or block ("#", "[", "]", "^", "|"), replaced by one that looks
    /// like it; control characters as spaces; without the blanks that file systems trim; a
    /// leading "-", "+" or "." and a final "." as look-alikes; cut to a length every file
    /// system takes; "untitled" for nothing left.
    static std::string SafeName(const std::string& title);

private:
    std::set<std::string> taken_;
};
