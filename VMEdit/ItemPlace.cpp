/*
 * Builds an insertion at a position out of moves that append at the end. The items from the
 * position on are taken out, the new item is appended, and they are appended again behind it.
 * MoveContent uses the same two steps from position 0 to empty one folder into another.
 */
#include "VMEdit/ItemPlace.h"

#include <vector>

#include "VM/TVestamoor.h"

namespace {

// Takes the items of one list from position `from` on out of `folder`, the last first, which
// the store does without searching; returns them in their order.
template <typename Item, typename Count, typename At>
std::vector<Item*> TakeTail(TVMFolder* folder, int from, Count count, At at) {
    std::vector<Item*> taken;
    // Counting down keeps the positions still to be visited valid as the list shrinks.
    for (int i = count(folder) - 1; i >= from; --i) {
        Item* item = at(folder, i);
        item->SetParent(nullptr);
        taken.push_back(item);
    }
    return {taken.rbegin(), taken.rend()};
}

std::vector<TVMNote*> TakeNotes(TVMFolder* folder, int from) {
    return TakeTail<TVMNote>(
        folder, from, [](TVMFolder* f) { return f->NoteCount(); },
        [](TVMFolder* f, int i) { return f->Notes(i); });
}

std::vector<TVMFolder*> TakeFolders(TVMFolder* folder, int from) {
    return TakeTail<TVMFolder>(
        folder, from, [](TVMFolder* f) { return f->FolderCount(); },
        [](TVMFolder* f, int i) { return f->Folders(i); });
}

template <typename Item>
void Append(const std::vector<Item*>& items, TVMFolder* to) {
    for (Item* item : items) {
        item->SetParent(to);
    }
}

}  // namespace

void PutAt(TVMNote* item, TVMFolder* parent, int index) {
    const bool isFolder = dynamic_cast<TVMFolder*>(item) != nullptr;
    const int count = isFolder ? parent->FolderCount() : parent->NoteCount();
    // An index equal to the count is the end too, where a plain append already lands.
    if (index < 0 || index >= count || dynamic_cast<TVestamoor*>(parent) != nullptr) {
        item->SetParent(parent);
        return;
    }
    if (isFolder) {
        // With folders A, B, C and index 1, C and B are taken out, the item lands behind A, and
        // the list ends as A, item, B, C.
        const std::vector<TVMFolder*> after = TakeFolders(parent, index);
        item->SetParent(parent);
        Append(after, parent);
    } else {
        const std::vector<TVMNote*> after = TakeNotes(parent, index);
        item->SetParent(parent);
        Append(after, parent);
    }
}

void MoveContent(TVMFolder* from, TVMFolder* to) {
    Append(TakeNotes(from, 0), to);
    Append(TakeFolders(from, 0), to);
}
