#pragma once

#include <string>
#include <string_view>

/// What the tool makes of a picture note: an item whose title begins with "img" (lower case,
/// exactly), naming a picture file from the title's fifth character on, as the window reads
/// it ("img c:\pic\cat.jpg" names "c:\pic\cat.jpg").
class TPictureNote {
public:
    /// Whether `title` names a picture.
    static bool IsPicture(std::string_view title);

    /// The file name `title` gives (Windows-1251).
    static std::string NameIn(std::string_view title);

    /// The picture file for `name` (UTF-8): the name as it is, which the window opens from the
    /// current folder when it is relative; else, in `storeFolder`, the name, the name with its
    /// backslashes read as slashes, or its last part alone. Empty when none of them exists.
    static std::string Find(const std::string& name, const std::string& storeFolder);
};
