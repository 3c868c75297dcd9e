#pragma once

#include <utility>
#include <vector>

#include "VM/TVMFolder.h"

/// Visits `item` and, when it is a folder, everything below it in the order of its record in a
/// store file: a folder, then its notes, then each of its sub-folders with everything below
/// that. The folders on the way down are kept on the heap, so a chain of any depth is walked.
/// `visit` must not add or remove items.
template <typename Visit>
void WalkItems(TVMNote* item, Visit visit) {
    visit(item);
    auto* folder = dynamic_cast<TVMFolder*>(item);
    if (folder == nullptr) {
        return;
    }
    const auto visitNotes = [&visit](TVMFolder* f) {
        for (int i = 0; i < f->NoteCount(); ++i) {
            visit(f->Notes(i));
        }
    };
    visitNotes(folder);
    std::vector<std::pair<TVMFolder*, int>> pending{{folder, 0}};
    while (!pending.empty()) {
        auto& [current, next] = pending.back();
        if (next >= current->FolderCount()) {
            pending.pop_back();
            continue;
        }
        TVMFolder* sub = current->Folders(next);
        ++next;
        visit(sub);
        visitNotes(sub);
        pending.emplace_back(sub, 0);
    }
}

/// `WalkItems` for everything below `folder`, the folder itself left out.
template <typename Visit>
void WalkContent(TVMFolder* folder, Visit visit) {
    bool first = true;
    WalkItems(folder, [&](TVMNote* item) {
        if (!first) {
            visit(item);
        }
        first = false;
    });
}
