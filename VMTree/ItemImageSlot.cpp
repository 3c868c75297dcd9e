#include "VMTree/ItemImageSlot.h"

#include "VM/VM.h"
#include "VMTree/VMTreeTypes.h"

namespace {

// The slot of the item's kind. The kinds derive from one another (the trash is a file-backed
// folder, every special folder and the root are folders), so the most derived test that holds
// decides.
int KindSlot(const TVMNote& item) {
    if (dynamic_cast<const TVestamoor*>(&item) != nullptr) {
        return IdxVM;
    }
    if (dynamic_cast<const TVMSearchFolder*>(&item) != nullptr) {
        if (item.Title() == PrinterTitle) {
            return IdxPrinter;
        }
        if (item.Title() == ClipboardTitle) {
            return IdxClipboard;
        }
        return IdxSearch;
    }
    if (dynamic_cast<const TVMTrashFolder*>(&item) != nullptr) {
        return IdxTrash;
    }
    if (dynamic_cast<const TVestamoorFile*>(&item) != nullptr) {
        return IdxVMF;
    }
    if (dynamic_cast<const TVMFolder*>(&item) != nullptr) {
        return IdxFolder;
    }
    return IdxNote;
}

}  // namespace

int ItemImageSlot(const TVMNote& item) {
    const std::string_view title = item.Title();
    if (!title.empty() && title.front() >= '1' && title.front() <= '4') {
        return IdxN1 + (title.front() - '1');
    }
    return KindSlot(item);
}
