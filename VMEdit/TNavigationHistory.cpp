/*
 * Keeps the shown items in a vector, oldest first, with an index to the current one. Visit cuts
 * off whatever lies ahead before it appends, while Back and Forward move only the index; CanBack
 * and CanForward run the same search, Nearest, without moving. The entries are plain pointers, so
 * an item being deleted has to go through Forget before the history is searched again.
 */
#include "VMEdit/TNavigationHistory.h"

#include <algorithm>

TNavigationHistory::TNavigationHistory(std::size_t depth) : depth_(depth) {}

void TNavigationHistory::Visit(TVMNote* item) {
    if (current_ >= 0 && entries_[static_cast<std::size_t>(current_)] == item) {
        return;
    }
    // With three entries and current_ at 0, one stays and the push makes two; with current_ at -1
    // the vector is emptied.
    entries_.resize(static_cast<std::size_t>(current_ + 1));
    entries_.push_back(item);
    // One entry was added, so dropping the oldest one is enough to get back to the depth.
    if (entries_.size() > depth_) {
        entries_.erase(entries_.begin());
    }
    current_ = static_cast<int>(entries_.size()) - 1;
}

int TNavigationHistory::Nearest(int step, const TShowable& showable) const {
    const TVMNote* here = current_ >= 0 ? entries_[static_cast<std::size_t>(current_)] : nullptr;
    for (int at = current_ + step; at >= 0 && at < static_cast<int>(entries_.size()); at += step) {
        const TVMNote* item = entries_[static_cast<std::size_t>(at)];
        // An entry of the item shown now, left by a forgotten one between them, goes nowhere.
        if (item != here && showable(item)) {
            return at;
        }
    }
    return -1;
}

TVMNote* TNavigationHistory::Back(const TShowable& showable) {
    const int at = Nearest(-1, showable);
    if (at < 0) {
        return nullptr;
    }
    current_ = at;
    return entries_[static_cast<std::size_t>(at)];
}

TVMNote* TNavigationHistory::Forward(const TShowable& showable) {
    const int at = Nearest(1, showable);
    if (at < 0) {
        return nullptr;
    }
    current_ = at;
    return entries_[static_cast<std::size_t>(at)];
}

bool TNavigationHistory::CanBack(const TShowable& showable) const {
    return Nearest(-1, showable) >= 0;
}

bool TNavigationHistory::CanForward(const TShowable& showable) const {
    return Nearest(1, showable) >= 0;
}

void TNavigationHistory::Forget(const std::unordered_set<const TVMNote*>& items) {
    std::vector<TVMNote*> kept;
    int current = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        TVMNote* item = entries_[i];
        // Forgetting B in A, B, A would leave A next to itself, so the second A is not kept.
        if (!items.contains(item) && (kept.empty() || kept.back() != item)) {
            kept.push_back(item);
        }
        // A current entry that was dropped falls back to the last one kept before it: A, B, C with
        // B current and forgotten leaves A current.
        if (static_cast<int>(i) == current_) {
            current = static_cast<int>(kept.size()) - 1;
        }
    }
    entries_ = std::move(kept);
    // If nothing before the current entry was kept, current is -1 here and the first remaining
    // entry takes over.
    current_ = entries_.empty() ? -1 : std::max(current, 0);
}
