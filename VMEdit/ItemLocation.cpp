/*
 * Turns an item's place in the store into a list of texts and finds the way back. LocationOf
 * climbs from the item to the root and reverses what it gathered; FindLocation matches the first
 * text against the root's folders, then goes down one title at a time. Both name a top-level item
 * through FirstStep, so the two agree.
 */
#include "VMEdit/ItemLocation.h"

#include <algorithm>

#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"

namespace {

std::string FirstStep(const TVMNote* top) {
    if (const auto* file = dynamic_cast<const TVestamoorFile*>(top)) {
        const std::string& name = file->FileName();
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        return name.substr(name.rfind('/') + 1);
    }
    return std::string(top->Title());
}

// Sub-folders are tried before notes, so a folder wins over a note of the same title.
TVMNote* ChildTitled(TVMFolder* folder, const std::string& title) {
    for (int i = 0; i < folder->FolderCount(); ++i) {
        if (folder->Folders(i)->Title() == title) {
            return folder->Folders(i);
        }
    }
    for (int i = 0; i < folder->NoteCount(); ++i) {
        if (folder->Notes(i)->Title() == title) {
            return folder->Notes(i);
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> LocationOf(const TVMNote* item) {
    std::vector<std::string> location;
    for (const TVMNote* at = item; at != nullptr && at->Parent() != nullptr; at = at->Parent()) {
        const bool top = at->Parent()->Parent() == nullptr;
        location.push_back(top ? FirstStep(at) : std::string(at->Title()));
    }
    std::reverse(location.begin(), location.end());
    return location;
}

TVMNote* FindLocation(TVestamoor& root, const std::vector<std::string>& location) {
    if (location.empty()) {
        return &root;
    }
    TVMNote* found = nullptr;
    for (int i = 0; i < root.FolderCount() && found == nullptr; ++i) {
        if (FirstStep(root.Folders(i)) == location.front()) {
            found = root.Folders(i);
        }
    }
    if (found == nullptr) {
        return &root;
    }
    for (std::size_t step = 1; step < location.size(); ++step) {
        auto* folder = dynamic_cast<TVMFolder*>(found);
        TVMNote* next = folder != nullptr ? ChildTitled(folder, location[step]) : nullptr;
        // A note has no children, so a location that goes on past one ends there too.
        if (next == nullptr) {
            break;
        }
        found = next;
    }
    return found;
}
