#pragma once

#include <QCollator>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class QLocale;

/// Sorts Windows-1251 texts in the order of the locale-aware, case-insensitive comparison of
/// one locale (the comparison `AnsiCompareText` makes for the user's locale), with sort keys:
/// byte strings whose plain byte order is that comparison's order.
///
/// A key holds the letters of its text, one weight each, then, when any letter has an accent,
/// the places and accents of those letters. The weights are learnt from the collator itself,
/// one byte value at a time, and checked against it in context: a byte that is ignored, that
/// has one primary weight and at most one accent, or that the collator reads as a few such
/// letters ("№" as "No", "…" as "...", "™" as "TM") gets weights. A byte that the collator
/// treats otherwise (one that takes part in a contraction of the locale, such as the Czech
/// "ch") gets none, and a text that holds it is compared with the full comparison instead. In
/// the locales of the program's users every byte of the code page gets weights.
///
/// A sort keeps, per text, only the first eight bytes of its key and the text's place: twelve
/// bytes. Texts whose first eight bytes agree are compared by their whole keys, made again for
/// that comparison; so sorting a million texts needs twelve bytes per text beyond the list.
class TTextSortKeys {
public:
    explicit TTextSortKeys(const QLocale& locale);

    /// The keys of the user's locale, as it is at the first call; `AnsiCompareText` compares
    /// with these.
    static const TTextSortKeys& ForUserLocale();

    /// The full comparison: negative when `a` comes first, 0 when equal, positive otherwise.
    int Compare(std::string_view a, std::string_view b) const;

    /// Appends the key of `text` to `key` and returns true; returns false, leaving `key` as it
    /// was, when the text holds a byte without weights.
    bool AppendKey(std::string_view text, std::string& key) const;

    /// Sorts `items` by `item->Text()`, in place; `item->FetchText()` asks for a text that will
    /// soon be read. Items that compare equal come in no particular order.
    template <typename T>
    void SortByText(std::vector<T*>& items) const;

    /// The positions of `texts` in their sorted order.
    std::vector<std::uint32_t> SortedOrder(const std::vector<std::string_view>& texts) const;

    /// Whether this byte gets weights, for tests.
    bool HasWeights(unsigned char byte) const;

private:
    friend class TSortKeyLearner;

    /// The weights of each byte value. `letters` holds up to three letter weights, the first
    /// in the lowest byte, and in its highest byte the number of letters: 0 for a byte the
    /// collator ignores, `NoWeights` for one that has none. `accents` holds the accent of each
    /// of those letters in the same way, 0 for none.
    struct TWeights {
        static constexpr std::uint32_t NoWeights = 0xFF;
        std::array<std::uint32_t, 256> letters{};
        std::array<std::uint32_t, 256> accents{};
    };

    /// One text of a sort: the first eight bytes of its key, highest first and padded with
    /// zero bytes, in two halves so that the entry takes twelve bytes, and its position.
    struct TEntry {
        std::uint32_t headHigh;
        std::uint32_t headLow;
        std::uint32_t index;

        std::uint64_t Head() const { return std::uint64_t{headHigh} << 32 | headLow; }
    };

    /// Set in `TEntry::index` for a text that holds a byte without weights.
    static constexpr std::uint32_t Compared = 0x80000000u;
    /// Set in `TEntry::index` while the items are put in their new places.
    static constexpr std::uint32_t Placed = 0x40000000u;
    static constexpr std::uint32_t IndexBits = Placed - 1;

    using TTextAt = std::string_view (*)(const void* items, std::size_t index);
    /// Asks the processor to fetch what `TTextAt` of that index will read.
    using TFetchAt = void (*)(const void* items, std::size_t index);

    const TWeights& Weights() const;
    bool AppendKey(const TWeights& weights, std::string_view text, std::string& key) const;
    /// The entry of `text`: the head of its key, or the mark that it has none.
    TEntry EntryOf(const TWeights& weights, std::string_view text, std::uint32_t index) const;
    /// Fills and sorts one entry per item, `textAt` giving each item's text.
    std::vector<TEntry> SortedEntries(std::size_t count, const void* items, TTextAt textAt,
                                      TFetchAt fetchAt) const;
    /// The text of item `index` of a `std::vector<T*>`, for `SortedEntries`.
    template <typename T>
    static std::string_view TextOf(const void* items, std::size_t index);
    /// Fetches items and texts that `SortedEntries` reads a little later than item `index`.
    template <typename T>
    static void FetchAhead(const void* items, std::size_t index);

    /// The order of two texts by their whole keys, or by the full comparison when `compared`
    /// or when either holds a byte without weights.
    int CompareWhole(std::string_view a, std::string_view b, bool compared) const;

    QCollator collator_;
    mutable std::once_flag learnt_;
    mutable TWeights weights_;
};

template <typename T>
std::string_view TTextSortKeys::TextOf(const void* items, std::size_t index) {
    return (*static_cast<const std::vector<T*>*>(items))[index]->Text();
}

// The items and their texts lie anywhere in memory: each is fetched while the ones before it
// are read, the item first and its text once the item is there. This is a function template,
// not a lambda in SortByText: g++ 12 compiles the prefetches of such a lambda to nothing.
template <typename T>
void TTextSortKeys::FetchAhead(const void* items, std::size_t index) {
    const auto& all = *static_cast<const std::vector<T*>*>(items);
    if (index + 32 < all.size()) {
        __builtin_prefetch(all[index + 32]);
    }
    if (index + 16 < all.size()) {
        all[index + 16]->FetchText();
    }
}

template <typename T>
void TTextSortKeys::SortByText(std::vector<T*>& items) const {
    if (items.size() > IndexBits) {
        // Lists this long cannot be stored with a few flags in an index: they are sorted by
        // their whole keys.
        std::sort(items.begin(), items.end(), [this](const T* a, const T* b) {
            return CompareWhole(a->Text(), b->Text(), false) < 0;
        });
        return;
    }
    std::vector<TEntry> entries = SortedEntries(items.size(), &items, &TextOf<T>, &FetchAhead<T>);
    // The sorted entries say where each item comes from; the items are moved along each cycle
    // of that permutation, so the list needs no copy.
    for (std::size_t start = 0; start < entries.size(); ++start) {
        if ((entries[start].index & Placed) != 0) {
            continue;
        }
        T* const first = items[start];
        std::size_t at = start;
        for (;;) {
            const std::size_t from = entries[at].index & IndexBits;
            entries[at].index |= Placed;
            if (from == start) {
                items[at] = first;
                break;
            }
            items[at] = items[from];
            at = from;
        }
    }
}
