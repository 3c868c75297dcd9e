#pragma once

#include <string>
#include <string_view>

class TVMNote;

/// The picture item, a rule the window and the tool share: an item (note or folder) whose title
/// begins with exactly "img", lower case, names a picture file by its title from the fifth
/// character on; the fourth, whatever it is, is dropped ("img c:\pic\cat.jpg" names
/// "c:\pic\cat.jpg").
///
/// The file is looked for under that name, from the current folder when it is relative; when no
/// such file exists, beside the store file that holds the item: the name there, the name with
/// its backslashes read as slashes, and its last part alone. So a picture kept beside its store
/// file shows whatever folder the program was started from, and one named by the path it had on
/// another machine still shows when it was copied beside the store.
class TPictureItem {
public:
    /// Whether `title` makes its item a picture item.
    static bool IsPicture(std::string_view title);

    /// Whether `item` is a picture item.
    static bool IsPicture(const TVMNote& item);

    /// The file name `title` gives, as its Windows-1251 bytes; empty for "img" alone.
    static std::string NameIn(std::string_view title);

    /// The same name as a path of the file system (its local 8-bit encoding).
    static std::string PathIn(std::string_view title);

    /// The picture file of `item`, looked for as the class says, beside the file of the nearest
    /// file-backed folder that holds it (or is it) and has a file name. Empty when no file is
    /// found, and for an item that is no picture item.
    static std::string Find(const TVMNote& item);

    /// The picture file for `path` (a path of the file system) beside a store file in
    /// `storeFolder`; an empty `storeFolder` looks only at `path` itself.
    static std::string Find(const std::string& path, const std::string& storeFolder);

    /// The folder of the store file that holds `item`, or empty when no file-backed folder
    /// with a file name holds it.
    static std::string StoreFolderOf(const TVMNote& item);

    /// Whether `path` ends in the extension of a kind the window shows, in any case: ".bmp",
    /// ".ico", ".wmf", ".emf", ".jpg" or ".jpeg".
    static bool IsShownKind(const std::string& path);
};
