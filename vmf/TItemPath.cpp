#include "vmf/TItemPath.h"

#include <algorithm>
#include <cstdio>

#include "VM/TVMFolder.h"
#include "platform/TWindows1251Encoder.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/HexDigit.h"
#include "vmf/Utf8Text.h"

namespace {

bool IsHexDigit(char c) {
    return HexDigit(c) >= 0;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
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

// One component of a path as the user typed it: a position, or the title's bytes.
struct TComponent {
    int Position = 0;
    std::string Title;
    std::string Typed;
};

std::vector<TComponent> Split(std::string_view path) {
    std::vector<TComponent> components(1);
    TWindows1251Encoder encoder(false);
    std::string pending;
    auto flushText = [&] {
        components.back().Title += encoder.Encode(pending);
        pending.clear();
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        components.back().Typed += c;
        if (c == '/') {
            flushText();
            components.back().Typed.pop_back();
            components.emplace_back();
            continue;
        }
        if (c != '\\' || i + 1 == path.size()) {
            pending += c;
            continue;
        }
        const char next = path[i + 1];
        if (next == '/' || next == '\\' || next == '#') {
            pending += next;
            components.back().Typed += next;
            ++i;
        } else if (next == 'x' && i + 3 < path.size() && IsHexDigit(path[i + 2]) &&
                   IsHexDigit(path[i + 3])) {
            flushText();
            components.back().Title +=
                static_cast<char>(HexDigit(path[i + 2]) * 16 + HexDigit(path[i + 3]));
            components.back().Typed += path.substr(i + 1, 3);
            i += 3;
        } else {
            pending += c;
        }
    }
    flushText();
    for (TComponent& component : components) {
        const std::string_view typed = component.Typed;
        if (typed.size() > 1 && typed[0] == '#' && AllDigits(typed.substr(1))) {
            component.Position = std::atoi(component.Typed.c_str() + 1);
            if (component.Position == 0) {
                component.Position = -1;
            }
        }
    }
    return components;
}

}  // namespace

TItemPath::TItemPath(std::vector<TVMFolder*> tops) : tops_(std::move(tops)) {}

std::string TItemPath::Of(const TVMNote& item) {
    std::vector<const TVMNote*> chain;
    for (const TVMNote* at = &item; at != nullptr; at = at->Parent()) {
        chain.push_back(at);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty() || it != chain.rbegin()) {
            path += '/';
        }
        path += ComponentOf(**it);
    }
    return path;
}

std::string TItemPath::ComponentOf(const TVMNote& item) {
    if (IsLong(item.Title()) || TitleRepeats(item)) {
        return "#" + std::to_string(PositionOf(item));
    }
    return EscapedTitle(item.Title());
}

int TItemPath::PositionOf(const TVMNote& item) {
    const TSiblings& siblings = SiblingsOf(item);
    if (siblings.Tabled) {
        return siblings.Position.at(&item);
    }
    const std::vector<TVMNote*> children = ChildrenOf(item.Parent());
    return static_cast<int>(std::find(children.begin(), children.end(), &item) - children.begin()) +
           1;
}

bool TItemPath::TitleRepeats(const TVMNote& item) {
    const TSiblings& siblings = SiblingsOf(item);
    if (siblings.Tabled) {
        return siblings.TitleCount.at(item.Title()) > 1;
    }
    const std::string_view title = item.Title();
    for (const TVMNote* child : ChildrenOf(item.Parent())) {
        if (child != &item && child->Title() == title) {
            return true;
        }
    }
    return false;
}

TItemPath::TSiblings& TItemPath::SiblingsOf(const TVMNote& item) {
    // Past this many questions about one folder, tables answer them.
    constexpr int QuestionsBeforeTables = 16;
    const TVMFolder* parent = item.Parent();
    TSiblings& siblings = siblings_[parent];
    if (siblings.Tabled || ++siblings.Questions <= QuestionsBeforeTables) {
        return siblings;
    }
    const std::vector<TVMNote*> children = ChildrenOf(parent);
    for (std::size_t i = 0; i < children.size(); ++i) {
        ++siblings.TitleCount[children[i]->Title()];
        siblings.Position[children[i]] = static_cast<int>(i) + 1;
    }
    siblings.Tabled = true;
    return siblings;
}

std::vector<TVMNote*> TItemPath::ChildrenOf(const TVMFolder* folder) const {
    std::vector<TVMNote*> children;
    if (folder == nullptr) {
        children.assign(tops_.begin(), tops_.end());
        return children;
    }
    for (int i = 0; i < folder->FolderCount(); ++i) {
        children.push_back(folder->Folders(i));
    }
    for (int i = 0; i < folder->NoteCount(); ++i) {
        children.push_back(folder->Notes(i));
    }
    return children;
}

TVMNote* TItemPath::Resolve(std::string_view path) const {
    const std::vector<TComponent> components = Split(path);
    const TVMFolder* folder = nullptr;
    TVMNote* item = nullptr;
    std::string walked;
    for (const TComponent& component : components) {
        if (item != nullptr) {
            folder = dynamic_cast<const TVMFolder*>(item);
            if (folder == nullptr) {
                throw EToolError(
                    ExitDamaged, "",
                    std::string(path) + ": " + walked + " is a note and holds nothing");
            }
        }
        const std::vector<TVMNote*> children = ChildrenOf(folder);
        const std::string where = walked.empty() ? "the store" : walked;
        if (component.Position != 0) {
            if (component.Position < 0 || component.Position > static_cast<int>(children.size())) {
                throw EToolError(ExitDamaged, "",
                                 std::string(path) + ": " + where + " holds " +
                                     std::to_string(children.size()) + " items, none at " +
                                     component.Typed);
            }
            item = children[static_cast<std::size_t>(component.Position - 1)];
        } else {
            std::vector<int> matches;
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (children[i]->Title() == component.Title) {
                    matches.push_back(static_cast<int>(i) + 1);
                }
            }
            if (matches.empty()) {
                throw EToolError(
                    ExitDamaged, "",
                    std::string(path) + ": nothing titled \"" + component.Typed + "\" in " + where);
            }
            if (matches.size() > 1) {
                std::string positions;
                for (const int position : matches) {
                    positions += (positions.empty() ? "#" : ", #") + std::to_string(position);
                }
                throw EToolError(ExitUsage, "",
                                 std::string(path) + ": " + std::to_string(matches.size()) +
                                     " items in " + where + " are titled \"" + component.Typed +
                                     "\"; name one by its position: " + positions);
            }
            item = children[static_cast<std::size_t>(matches.front() - 1)];
        }
        walked += (walked.empty() ? "" : "/") + component.Typed;
    }
    return item;
}

std::string TItemPath::JsonTitle(std::string_view title) {
    return JsonString(title.substr(0, LongestTitle)) + (IsLong(title) ? "…" : "");
}

std::string TItemPath::EscapedTitle(std::string_view whole) {
    const std::string_view title = whole.substr(0, LongestTitle);
    std::string out;
    if (title.size() > 1 && title[0] == '#' && AllDigits(title.substr(1))) {
        out += '\\';
    }
    for (std::size_t i = 0; i < title.size(); ++i) {
        const auto byte = static_cast<unsigned char>(title[i]);
        if (byte == '/') {
            out += "\\/";
        } else if (byte == '\\') {
            out += BeginsEscape(title, i) ? "\\\\" : "\\";
        } else if (byte < 0x20 || byte == 0x7F || !EveryByteHasCharacter(title.substr(i, 1))) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        } else {
            out += Utf8(title.substr(i, 1));
        }
    }
    if (title.size() < whole.size()) {
        out += "…";
    }
    return out;
}
