/*
 * Keeps a map from trash items to the stamps they had before deletion, and swaps these with the
 * deletion stamp as items enter and leave. The keys are plain pointers, so entries must be dropped
 * when their items go.
 */
#include "VMEdit/TTrashDates.h"

#include "VMEdit/ItemWalk.h"

TTrashDates::TSnapshot TTrashDates::Snapshot(TVMNote* item) const {
    TSnapshot snapshot;
    WalkItems(item, [&](TVMNote* each) { snapshot.push_back({each, each->Stamp(), Own(each)}); });
    return snapshot;
}

void TTrashDates::Restore(const TSnapshot& snapshot) {
    for (const TEntry& entry : snapshot) {
        entry.Item->SetStamp(entry.Stamp);
        if (entry.Own) {
            own_[entry.Item] = *entry.Own;
        } else {
            own_.erase(entry.Item);
        }
    }
}

// Items must not be in the trash already: a second call would replace the kept date with the
// deletion stamp.
void TTrashDates::Enter(TVMNote* item, TDateTime now) {
    WalkItems(item, [&](TVMNote* each) {
        own_[each] = each->Stamp();
        each->SetStamp(now);
    });
}

void TTrashDates::Leave(TVMNote* item) {
    WalkItems(item, [&](TVMNote* each) {
        const auto found = own_.find(each);
        if (found != own_.end()) {
            each->SetStamp(found->second);
            own_.erase(found);
        }
    });
}

std::optional<TDateTime> TTrashDates::Own(const TVMNote* item) const {
    const auto found = own_.find(item);
    if (found == own_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void TTrashDates::Keep(const TVMNote* item, TDateTime own) {
    own_[item] = own;
}

void TTrashDates::Forget(const TVMNote* item) {
    own_.erase(item);
}

void TTrashDates::ForgetAll(TVMNote* item) {
    if (own_.empty()) {
        return;
    }
    // The walk needs living items, so this comes before their deletion; KeepOnly compares pointers
    // only and also works afterwards.
    WalkItems(item, [&](TVMNote* each) { own_.erase(each); });
}

void TTrashDates::KeepOnly(const std::unordered_set<const TVMNote*>& items) {
    std::erase_if(own_, [&](const auto& entry) { return !items.contains(entry.first); });
}
