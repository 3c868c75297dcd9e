#pragma once

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

class TVMNote;

/// The items shown one after the other, as a browser keeps its pages: "Назад" goes to the item
/// shown before, "Вперед" to the one after, and showing a new item after going back drops the
/// ones ahead. Items that cannot be shown (taken out of the tree) are passed over.
class TNavigationHistory {
public:
    /// Whether an item can be shown now.
    using TShowable = std::function<bool(const TVMNote*)>;

    explicit TNavigationHistory(std::size_t depth = DefaultDepth);

    static constexpr std::size_t DefaultDepth = 200;

    /// `item` is shown: it becomes the current entry, unless it is already.
    void Visit(TVMNote* item);

    /// Goes to the nearest entry before the current one that can be shown and answers it; null,
    /// changing nothing, when there is none.
    TVMNote* Back(const TShowable& showable);
    /// The same ahead.
    TVMNote* Forward(const TShowable& showable);

    bool CanBack(const TShowable& showable) const;
    bool CanForward(const TShowable& showable) const;

    /// Drops the entries of `items`, which are about to be deleted.
    void Forget(const std::unordered_set<const TVMNote*>& items);

    /// The entries, oldest first, and the place of the current one (-1 without entries).
    const std::vector<TVMNote*>& Entries() const { return entries_; }
    int Current() const { return current_; }

private:
    int Nearest(int step, const TShowable& showable) const;

    std::size_t depth_;
    std::vector<TVMNote*> entries_;
    int current_ = -1;
};
