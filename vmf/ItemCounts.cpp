/*
 * Counts a tree of folders by recursion, adding each folder's direct children to one running
 * tally, and words a count with its unit.
 */
#include "vmf/ItemCounts.h"

#include "VM/TVMFolder.h"

namespace {

void CountInto(const TVMFolder& folder, TItemCounts& counts) {
    counts.Notes += folder.NoteCount();
    counts.Folders += folder.FolderCount();
    for (int i = 0; i < folder.FolderCount(); ++i) {
        CountInto(*folder.Folders(i), counts);
    }
}

}  // namespace

TItemCounts CountItems(const TVMFolder& folder) {
    TItemCounts counts;
    CountInto(folder, counts);
    return counts;
}

std::string Counted(long long count, const std::string& singular) {
    // Appends a plain "s", so only regular nouns fit.
    return std::to_string(count) + " " + singular + (count == 1 ? "" : "s");
}
