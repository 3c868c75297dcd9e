#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TVMFolder;
class TVMNote;

/// Paths of items, a rule the window and the tool share: the titles from the top down,
/// separated by "/", the first being the title of a top folder (a store file's own folder).
/// Where a sibling has the same title, or the title is longer than `LongestTitle`, the item is
/// named by its position instead, "#N", counting from 1: sub-folders first, then notes, as the
/// window lists them (and the tops in their order).
///
/// Inside a title, "\/" stands for "/", "\\" for a backslash where one would otherwise begin
/// one of these escapes, "\#" for a "#" that begins a title made of "#" and digits, and "\xNN"
/// for the byte NN (control bytes are written so); any other backslash stands for itself, so
/// that "img c:\pic\cat.jpg" needs no escapes. Paths here are Windows-1251 bytes, like the
/// titles; every path written reads back.
///
/// An object answers questions about one tree that does not change while it is asked: it keeps
/// what it learnt of large folders.
class TStorePath {
public:
    /// The longest title, in bytes, that a path holds whole; a longer one is cut with "…" where
    /// it is shown, and a path names its item by position.
    static constexpr std::size_t LongestTitle = 256;

    /// "…" in Windows-1251, the mark of a cut title.
    static constexpr char CutMark = '\x85';

    /// One component of a path as it was written: a position, or the title's bytes.
    struct TComponent {
        /// The position from 1; 0 for a title; -1 for "#0", which names nothing.
        int Position = 0;
        std::string Title;
        /// The component as written, escapes and all, for messages.
        std::string Typed;
    };

    /// Why a path names no item, and where it stopped.
    enum class TFailure { None, NoteHoldsNothing, NoSuchPosition, NoSuchTitle, SharedTitle };

    struct TResolved {
        TVMNote* Item = nullptr;
        TFailure Failure = TFailure::None;
        /// The components walked before the one that failed, as written, joined by "/".
        std::string Walked;
        /// The component that failed, its place among the path's components, and the folder it
        /// was looked for in (null for the tops).
        TComponent At;
        std::size_t Index = 0;
        const TVMFolder* In = nullptr;
        /// How many items the folder of that component holds.
        int Children = 0;
        /// For `SharedTitle`, the positions of the items of that title.
        std::vector<int> Matches;
    };

    /// Paths below `tops`, the top folders in their order.
    explicit TStorePath(std::vector<TVMFolder*> tops);

    /// The path of `item`, which lies in or below one of the tops.
    std::string Of(const TVMNote& item);

    /// The component that names `item` among its siblings.
    std::string ComponentOf(const TVMNote& item);

    /// The 1-based position of `item` among its siblings.
    int PositionOf(const TVMNote& item);

    /// Whether a sibling of `item` has the same title.
    bool TitleRepeats(const TVMNote& item);

    /// The item that `path` names, or why none is named.
    TResolved Resolve(std::string_view path);

    /// The components of `path`.
    static std::vector<TComponent> Split(std::string_view path);

    /// `title` as a path component, escaped, cut after `LongestTitle` bytes with `CutMark`.
    static std::string EscapedTitle(std::string_view title);

    /// Whether `title` is longer than a path holds.
    static bool IsLong(std::string_view title) { return title.size() > LongestTitle; }

    /// The children of `folder` in path order, sub-folders first; the tops for null.
    std::vector<TVMNote*> ChildrenOf(const TVMFolder* folder) const;

private:
    // What is known of the children of one folder. A few questions are answered by looking at
    // the children one by one; a folder asked about often gets tables, so that many paths in a
    // large folder do not look at all of its children for each path.
    struct TSiblings {
        int Questions = 0;
        bool Tabled = false;
        std::unordered_map<std::string_view, int> TitleCount;
        std::unordered_map<std::string_view, int> FirstAt;
        std::unordered_map<const TVMNote*, int> Position;
    };

    TSiblings& SiblingsOf(const TVMNote& item);
    TSiblings& TableOf(const TVMFolder* parent);
    int CountOf(const TVMFolder* folder) const;
    TVMNote* ChildAt(const TVMFolder* folder, int index) const;
    /// The positions of the children of `folder` titled `title`.
    std::vector<int> PositionsOf(const TVMFolder* folder, std::string_view title);
    bool IsTop(const TVMNote& item) const;
    /// The folder whose children `item` is named among; null for a top, whatever holds it.
    const TVMFolder* ParentOf(const TVMNote& item) const;

    std::vector<TVMFolder*> tops_;
    std::unordered_map<const TVMFolder*, TSiblings> siblings_;
};
