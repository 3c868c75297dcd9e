/*
 * Turns items into paths and paths back into items. Writing a path climbs from the item to a top,
 * then names each level by its escaped title or by its position among its siblings. Reading one
 * splits the text into components and walks down from the tops, one lookup per component. Both
 * directions count their questions per folder in `siblings_`, and a folder asked about often gets
 * lookup tables there. Those tables are not refreshed once built, so the tree has to stay
 * unchanged while the object is used.
 */
#include "VM/TStorePath.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "VM/TVMFolder.h"
#include "platform/Windows1251.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // Setting bit 0x20 maps an upper-case letter to its lower-case one, so 'B' (0x42) becomes 'b'
    // (0x62) and gives 11.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
        return (c | 0x20) - 'a' + 10;
    }
    return -1;
}

bool IsHexDigit(char c) {
    return HexDigit(c) >= 0;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a backslash at `at` of a title would read as the start of an escape, or, at the end,
// would take the "/" that follows the title.
bool BeginsEscape(std::string_view title, std::size_t at) {
    if (at + 1 == title.size()) {
        return true;
    }
    const char next = title[at + 1];
    if (next == '/' || next == '\\' || next == '#') {
        return true;
    }
    return next == 'x' && at + 3 < title.size() && IsHexDigit(title[at + 2]) &&
           IsHexDigit(title[at + 3]);
}

// Bytes written as "\xNN": control bytes, and any byte the code page has no character for.
bool WrittenAsCode(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || Windows1251Unit(byte) == u'\uFFFD';
}

}  // namespace

TStorePath::TStorePath(std::vector<TVMFolder*> tops) : tops_(std::move(tops)) {}

std::string TStorePath::Of(const TVMNote& item) {
    std::vector<const TVMNote*> chain;
    // The climb ends at the first top it meets, even if that top has a parent of its own, so the
    // path starts at a title that `Resolve` can look up.
    for (const TVMNote* at = &item; at != nullptr; at = at->Parent()) {
        chain.push_back(at);
        if (IsTop(*at)) {
            break;
        }
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) {
            path += '/';
        }
        path += ComponentOf(**it);
    }
    return path;
}

std::string TStorePath::ComponentOf(const TVMNote& item) {
    // Length is tested first, so a long title costs no search among the siblings. A repeated title
    // asks about the folder twice, here and in `PositionOf`, and both count towards its tables.
    if (IsLong(item.Title()) || TitleRepeats(item)) {
        return "#" + std::to_string(PositionOf(item));
    }
    return EscapedTitle(item.Title());
}

int TStorePath::PositionOf(const TVMNote& item) {
    const TSiblings& siblings = SiblingsOf(item);
    if (siblings.Tabled) {
        return siblings.Position.at(&item);
    }
    const std::vector<TVMNote*> children = ChildrenOf(ParentOf(item));
    return static_cast<int>(std::find(children.begin(), children.end(), &item) - children.begin()) +
           1;
}

bool TStorePath::TitleRepeats(const TVMNote& item) {
    const TSiblings& siblings = SiblingsOf(item);
    if (siblings.Tabled) {
        // The count includes the item itself, so 1 means that the title is unique.
        return siblings.TitleCount.at(item.Title()) > 1;
    }
    const std::string_view title = item.Title();
    for (const TVMNote* child : ChildrenOf(ParentOf(item))) {
        if (child != &item && child->Title() == title) {
            return true;
        }
    }
    return false;
}

TStorePath::TSiblings& TStorePath::SiblingsOf(const TVMNote& item) {
    return TableOf(ParentOf(item));
}

TStorePath::TSiblings& TStorePath::TableOf(const TVMFolder* parent) {
    // Past this many questions about one folder, tables answer them.
    constexpr int QuestionsBeforeTables = 16;
    // The reference stays valid when other folders are added, since an unordered_map does not move
    // its elements on rehashing.
    TSiblings& siblings = siblings_[parent];
    // The first 16 calls for a folder return with `Tabled` false and the caller scans the children
    // itself; the 17th builds the tables. After that the counter no longer moves.
    if (siblings.Tabled || ++siblings.Questions <= QuestionsBeforeTables) {
        return siblings;
    }
    const int children = CountOf(parent);
    for (int i = 0; i < children; ++i) {
        const TVMNote* child = ChildAt(parent, i);
        // A new key starts at 0, so the result is 1 only for the first child of that title, and
        // `FirstAt` keeps the lowest position. The keys are views of the titles, not copies, so
        // the title bytes have to stay in place.
        if (++siblings.TitleCount[child->Title()] == 1) {
            siblings.FirstAt[child->Title()] = i + 1;
        }
        siblings.Position[child] = i + 1;
    }
    siblings.Tabled = true;
    return siblings;
}

bool TStorePath::IsTop(const TVMNote& item) const {
    return std::find(tops_.begin(), tops_.end(), &item) != tops_.end();
}

const TVMFolder* TStorePath::ParentOf(const TVMNote& item) const {
    return IsTop(item) ? nullptr : item.Parent();
}

std::vector<TVMNote*> TStorePath::ChildrenOf(const TVMFolder* folder) const {
    std::vector<TVMNote*> children;
    if (folder == nullptr) {
        children.assign(tops_.begin(), tops_.end());
        return children;
    }
    children.reserve(static_cast<std::size_t>(folder->FolderCount() + folder->NoteCount()));
    for (int i = 0; i < folder->FolderCount(); ++i) {
        children.push_back(folder->Folders(i));
    }
    for (int i = 0; i < folder->NoteCount(); ++i) {
        children.push_back(folder->Notes(i));
    }
    return children;
}

std::vector<TStorePath::TComponent> TStorePath::Split(std::string_view path) {
    // There is at least one component: an empty path gives one with an empty title, and "a/" gives
    // "a" followed by an empty one.
    std::vector<TComponent> components(1);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        TComponent& component = components.back();
        if (c == '/') {
            components.emplace_back();
            continue;
        }
        component.Typed += c;
        // A backslash that ends the path has nothing to escape and stands for itself.
        if (c != '\\' || i + 1 == path.size()) {
            component.Title += c;
            continue;
        }
        const char next = path[i + 1];
        // The escaped character is consumed here, so the "/" of "\/" does not reach the test that
        // starts a new component.
        if (next == '/' || next == '\\' || next == '#') {
            component.Title += next;
            component.Typed += next;
            ++i;
        } else if (next == 'x' && i + 3 < path.size() && IsHexDigit(path[i + 2]) &&
                   IsHexDigit(path[i + 3])) {
            // For "\x41" this gives 4 * 16 + 1 = 65, the byte 'A'. The index skips three
            // characters and the loop steps over the fourth.
            component.Title +=
                static_cast<char>(HexDigit(path[i + 2]) * 16 + HexDigit(path[i + 3]));
            component.Typed += path.substr(i + 1, 3);
            i += 3;
        } else {
            component.Title += c;
        }
    }
    for (TComponent& component : components) {
        const std::string_view typed = component.Typed;
        // The test reads the text as typed, not the decoded title: "#12" is position 12, while
        // "\#12" begins with a backslash and stays the title "#12". A lone "#" is a title too.
        if (typed.size() > 1 && typed[0] == '#' && AllDigits(typed.substr(1))) {
            component.Position = std::atoi(component.Typed.c_str() + 1);
            if (component.Position == 0) {
                component.Position = -1;
            }
        }
    }
    return components;
}

TStorePath::TResolved TStorePath::Resolve(std::string_view path) {
    TResolved resolved;
    const TVMFolder* folder = nullptr;
    TVMNote* item = nullptr;
    const std::vector<TComponent> components = Split(path);
    for (std::size_t index = 0; index < components.size(); ++index) {
        const TComponent& component = components[index];
        resolved.At = component;
        resolved.Index = index;
        // An item has to be a folder only when another component follows it, so a path may end at
        // a note. On this failure `In` and `Children` still describe the folder that holds the
        // note.
        if (item != nullptr) {
            folder = dynamic_cast<const TVMFolder*>(item);
            if (folder == nullptr) {
                resolved.Failure = TFailure::NoteHoldsNothing;
                return resolved;
            }
        }
        resolved.In = folder;
        resolved.Children = CountOf(folder);
        if (component.Position != 0) {
            if (component.Position < 0 || component.Position > resolved.Children) {
                resolved.Failure = TFailure::NoSuchPosition;
                return resolved;
            }
            item = ChildAt(folder, component.Position - 1);
        } else {
            resolved.Matches = PositionsOf(folder, component.Title);
            if (resolved.Matches.size() != 1) {
                resolved.Failure =
                    resolved.Matches.empty() ? TFailure::NoSuchTitle : TFailure::SharedTitle;
                return resolved;
            }
            item = ChildAt(folder, resolved.Matches.front() - 1);
            // Cleared after a unique match, so that positions remain in the result only when
            // several items share the title.
            resolved.Matches.clear();
        }
        resolved.Walked += (resolved.Walked.empty() ? "" : "/") + component.Typed;
    }
    resolved.Item = item;
    return resolved;
}

int TStorePath::CountOf(const TVMFolder* folder) const {
    return folder == nullptr ? static_cast<int>(tops_.size())
                             : folder->FolderCount() + folder->NoteCount();
}

TVMNote* TStorePath::ChildAt(const TVMFolder* folder, int index) const {
    if (folder == nullptr) {
        return tops_[static_cast<std::size_t>(index)];
    }
    // Indexes run through the sub-folders and on into the notes: with 2 sub-folders, index 2 is
    // note 0.
    const int folders = folder->FolderCount();
    return index < folders ? folder->Folders(index) : folder->Notes(index - folders);
}

std::vector<int> TStorePath::PositionsOf(const TVMFolder* folder, std::string_view title) {
    TSiblings& siblings = TableOf(folder);
    std::vector<int> positions;
    if (siblings.Tabled) {
        const auto count = siblings.TitleCount.find(title);
        if (count == siblings.TitleCount.end()) {
            return positions;
        }
        // A unique title is answered from the table; a repeated one still needs the scan below, as
        // the tables hold only its first position.
        if (count->second == 1) {
            positions.push_back(siblings.FirstAt.at(title));
            return positions;
        }
    }
    const int children = CountOf(folder);
    for (int i = 0; i < children; ++i) {
        if (ChildAt(folder, i)->Title() == title) {
            positions.push_back(i + 1);
        }
    }
    return positions;
}

std::string TStorePath::EscapedTitle(std::string_view whole) {
    const std::string_view title = whole.substr(0, LongestTitle);
    std::string out;
    // Without this backslash `Split` would take a title such as "#12" for a position.
    if (title.size() > 1 && title[0] == '#' && AllDigits(title.substr(1))) {
        out += '\\';
    }
    for (std::size_t i = 0; i < title.size(); ++i) {
        const auto byte = static_cast<unsigned char>(title[i]);
        if (byte == '/') {
            out += "\\/";
        } else if (byte == '\\') {
            // A backslash is doubled only where it would be misread: "c:\pic" stays as it is,
            // while two backslashes before a "b" are written as three, the first doubled and the
            // second left single.
            out += BeginsEscape(title, i) ? "\\\\" : "\\";
        } else if (WrittenAsCode(byte)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        } else {
            out += static_cast<char>(byte);
        }
    }
    if (title.size() < whole.size()) {
        out += CutMark;
    }
    return out;
}
