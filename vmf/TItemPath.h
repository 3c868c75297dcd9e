#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TStorePath;
class TVMFolder;
class TVMNote;

/// Paths of items as the tool prints and reads them, by the store's rule (`TStorePath`), in
/// UTF-8: the titles from the top down, separated by "/", the first being the title of a store
/// file's own folder. Where a sibling has the same title, the item is named by its position
/// instead, "#N", counting from 1: sub-folders first, then notes, as the window lists them (and
/// store files in their order at the top).
///
/// Inside a title, "\/" stands for "/", "\\" for a backslash where one would otherwise begin
/// one of these escapes, "\#" for a "#" that begins a title made of "#" and digits, and "\xNN"
/// for the byte NN; any other backslash stands for itself, so that "img c:\pic\cat.jpg" needs
/// no escapes. Printed paths escape exactly what they must, so every printed path reads back.
class TItemPath {
public:
    /// The longest title, in bytes, that a printed path or tree holds whole. A longer one is
    /// cut with a mark ("…"), and a path names its item by its position instead, so that what
    /// is printed stays short whatever the store holds and every printed path still reads back.
    static constexpr std::size_t LongestTitle = 256;

    /// Paths below `tops`, the store files' own folders in their order.
    explicit TItemPath(std::vector<TVMFolder*> tops);
    ~TItemPath();

    /// The path of `item` (UTF-8).
    std::string Of(const TVMNote& item);

    /// The component that names `item` among its siblings.
    std::string ComponentOf(const TVMNote& item);

    /// The item that `path` names. Fails with `EToolError` (naming no file; the message begins
    /// with the path): exit status 1 when nothing has that path, 2 when a title is shared and
    /// the path must name the item by its position.
    TVMNote* Resolve(std::string_view path) const;

    /// The 1-based position of `item` among its siblings.
    int PositionOf(const TVMNote& item);

    /// Whether a sibling of `item` has the same title.
    bool TitleRepeats(const TVMNote& item);

    /// `title` (Windows-1251) as a path component, escaped, cut after `LongestTitle` bytes with
    /// "…".
    static std::string EscapedTitle(std::string_view title);

    /// `title` as the inside of a JSON string, cut as `EscapedTitle` cuts it.
    static std::string JsonTitle(std::string_view title);

    /// Whether `title` is longer than a path holds.
    static bool IsLong(std::string_view title) { return title.size() > LongestTitle; }

private:
    // The store's own rule of paths, in Windows-1251; this class speaks UTF-8 and the tool's
    // errors.
    std::unique_ptr<TStorePath> paths_;
};
