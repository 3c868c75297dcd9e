#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

/// Typing letters in a tree goes to the next row whose title begins with them. Letters typed
/// less than `PauseMs` apart make one prefix; the first looks from the row after the selected
/// one, the later ones from the selected row itself, so that "ab" stays on "abc" where "a" found
/// it. The same letter typed again and again goes from row to row among those it begins. Case
/// does not count.
///
/// Times are milliseconds on any clock that only goes forward, read by the caller.
class TTypeAhead {
public:
    static constexpr std::int64_t PauseMs = 1000;

    /// The row to go to once `typed` was typed at `now`, with `selected` the row selected then
    /// and `title(row)` the title (Windows-1251) of each of the `count` rows; -1 when none fits.
    int Type(const QString& typed, std::int64_t now, int selected, int count,
             const std::function<std::string_view(int row)>& title);

    /// The letters that make the prefix now.
    const QString& Prefix() const { return prefix_; }

private:
    QString prefix_;
    std::int64_t last_ = std::numeric_limits<std::int64_t>::min() / 2;
};
