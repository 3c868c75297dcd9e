/*
 * Finds where an item lies by climbing its parents, and decides from that which edits are allowed.
 * TopLevelOf gives the root's child above an item; StoreFileOf and IsInTrash judge by the type of
 * that child, and the editing rules combine them. Nothing is cached, so an answer holds only until
 * the tree changes.
 */
#include "VMEdit/StoreRules.h"

#include "VM/TVMSearchFolder.h"
#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"

namespace {

// The child of the root that `item` lies in or is; null for the root and outside a store.
const TVMNote* TopLevelOf(const TVMNote* item) {
    if (item == nullptr) {
        return nullptr;
    }
    const TVMNote* top = item;
    // Stops one level below the topmost item, at the one whose parent has no parent.
    while (top->Parent() != nullptr && top->Parent()->Parent() != nullptr) {
        top = top->Parent();
    }
    // A tree outside a store has a topmost item as well, so its type is checked.
    if (top->Parent() == nullptr || dynamic_cast<const TVestamoor*>(top->Parent()) == nullptr) {
        return nullptr;
    }
    return top;
}

}  // namespace

TVestamoor* RootOf(const TVMNote* item) {
    const TVMNote* top = item;
    while (top != nullptr && top->Parent() != nullptr) {
        top = top->Parent();
    }
    return const_cast<TVestamoor*>(dynamic_cast<const TVestamoor*>(top));
}

TVestamoorFile* StoreFileOf(const TVMNote* item) {
    const TVMNote* top = TopLevelOf(item);
    return const_cast<TVestamoorFile*>(dynamic_cast<const TVestamoorFile*>(top));
}

bool IsFixedFolder(const TVMNote* item) {
    if (dynamic_cast<const TVestamoor*>(item) != nullptr) {
        return true;
    }
    // The item must not be null here; IsEditable tests that before it calls.
    const auto* root = dynamic_cast<const TVestamoor*>(item->Parent());
    if (root == nullptr) {
        return false;
    }
    return item == root->SearchResult() || item == root->Printer() || item == root->Clipboard() ||
           item == root->Trash();
}

bool IsInTrash(const TVMNote* item) {
    const TVMNote* top = TopLevelOf(item);
    // For the trash itself `top` equals `item`, which leaves it out.
    return top != item && dynamic_cast<const TVMTrashFolder*>(top) != nullptr;
}

bool IsWithin(const TVMNote* item, const TVMNote* ancestor) {
    for (const TVMNote* at = item; at != nullptr; at = at->Parent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

bool IsEditable(const TVMNote* item) {
    return item != nullptr && StoreFileOf(item) != nullptr && !IsFixedFolder(item);
}

bool CanMoveInto(const TVMNote* item, const TVMFolder* target) {
    // IsWithin also catches `target` being `item` itself; without this test a folder could end up
    // below itself, and the climbs to the root would never end.
    if (!IsEditable(item) || target == nullptr || item->Parent() == target ||
        IsWithin(target, item) || RootOf(item) != RootOf(target)) {
        return false;
    }
    if (dynamic_cast<const TVestamoor*>(target) != nullptr) {
        return dynamic_cast<const TVMFolder*>(item) != nullptr;
    }
    return StoreFileOf(target) != nullptr;
}

bool CanCreateIn(const TVMFolder* folder, bool folders) {
    if (folder == nullptr || RootOf(folder) == nullptr) {
        return false;
    }
    if (dynamic_cast<const TVestamoor*>(folder) != nullptr) {
        return folders;
    }
    // IsInTrash is false for the trash itself, so that needs a test of its own.
    return StoreFileOf(folder) != nullptr && !IsInTrash(folder) &&
           dynamic_cast<const TVMTrashFolder*>(folder) == nullptr;
}

bool KeepsItsOrder(const TVMFolder* folder) {
    const auto* root =
        folder != nullptr ? dynamic_cast<const TVestamoor*>(folder->Parent()) : nullptr;
    return root != nullptr && folder == root->SearchResult();
}
