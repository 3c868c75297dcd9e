#pragma once

#include <QCollator>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    template <typename T, typename TAllocator>
    void SortByText(std::vector<T*, TAllocator>& items) const;

    /// The positions of `texts` in their sorted order.
    std::vector<std::uint32_t> SortedOrder(const std::vector<std::string_view>& texts) const;

    /// Whether this byte gets weights, for tests.
    bool HasWeights(unsigned char byte) const;

private:
    friend class TSortKeyLearner;

    /// The weights of each byte value. `Letters` holds up to three letter weights, the first
    /// in the lowest byte, and in its highest byte the number of letters: 0 for a byte the
    /// collator ignores, `NoWeights` for one that has none. `Accents` holds the accent of each
    /// of those letters in the same way, 0 for none.
    struct TWeights {
        static constexpr std::uint32_t NoWeights = 0xFF;
        std::array<std::uint32_t, 256> Letters{};
        std::array<std::uint32_t, 256> Accents{};
    };

    /// One text of a sort: eight bytes of its key, highest first and padded with zero bytes,
    /// in two halves so that the entry takes twelve bytes, and its position. The bytes are
    /// the key's first eight, then, among texts whose first eight agree, the next eight, and
    /// so on.
    struct TEntry {
        std::uint32_t HeadHigh;
        std::uint32_t HeadLow;
        std::uint32_t Index;

        std::uint64_t Head() const { return std::uint64_t{HeadHigh} << 32 | HeadLow; }
        void SetHead(std::uint64_t head) {
            HeadHigh = static_cast<std::uint32_t>(head >> 32);
            HeadLow = static_cast<std::uint32_t>(head);
        }
    };

    /// Eight bytes of a key, and whether the key goes on after them.
    struct TChunk {
        std::uint64_t Bytes = 0;
        bool More = false;
        /// The text holds a byte without weights: it has no key.
        bool None = false;
    };

    /// Set in `TEntry::index` for a text that holds a byte without weights.
    static constexpr std::uint32_t Compared = 0x80000000u;
    /// Set in `TEntry::index` while heads that agree are sorted further: on every entry of a
    /// run of equal heads, on the first of each run, and on one whose key ends in its head.
    static constexpr std::uint32_t Tied = 0x80000000u;
    static constexpr std::uint32_t RunStart = 0x40000000u;
    static constexpr std::uint32_t KeyEnds = 0x20000000u;
    static constexpr std::uint32_t IndexBits = KeyEnds - 1;

    /// How the sort reaches the texts of the items it sorts: the text of an item, and
    /// requests to fetch the list's entry for an item, the item or its text, that will be read
    /// soon.
    struct TTextSource {
        const void* Items;
        std::string_view (*TextAt)(const void* items, std::size_t index);
        void (*FetchSlotAt)(const void* items, std::size_t index);
        void (*FetchItemAt)(const void* items, std::size_t index);
        void (*FetchTextAt)(const void* items, std::size_t index);
    };

    const TWeights& Weights() const;
    bool AppendKey(const TWeights& weights, std::string_view text, std::string& key) const;
    /// The eight bytes of the key of `text` from byte `offset` on.
    TChunk ChunkAt(const TWeights& weights, std::string_view text, std::size_t offset) const;
    /// Fills and sorts one entry per item.
    std::vector<TEntry> SortedEntries(std::size_t count, const TTextSource& source) const;
    /// The same where some text has no key.
    std::vector<TEntry> SortedWithComparisons(std::size_t count, const TTextSource& source) const;
    /// Sorts the entries, sorted by their heads, further where heads agree: each run of equal
    /// heads by the next eight bytes of its keys, and so on, one pass over all runs at a time
    /// so that texts are fetched ahead across runs.
    void SortTies(std::vector<TEntry>& entries, std::size_t offset,
                  const TTextSource& source) const;
    /// Gives every tied entry the eight bytes of its key at `offset`.
    void RekeyTied(std::vector<TEntry>& entries, std::size_t offset,
                   const TTextSource& source) const;
    /// Sorts each run by its new heads, or whole when `whole` or when a key ends, and marks
    /// the runs within it; returns whether any entry is still tied.
    bool SortRuns(std::vector<TEntry>& entries, bool whole, const TTextSource& source) const;
    /// Sorts entries by their whole texts.
    void SortWhole(TEntry* first, TEntry* last, const TTextSource& source) const;

    template <typename TList>
    static std::string_view TextOf(const void* items, std::size_t index);
    template <typename TList>
    static void FetchSlotOf(const void* items, std::size_t index);
    template <typename TList>
    static void FetchItemOf(const void* items, std::size_t index);
    template <typename TList>
    static void FetchTextOf(const void* items, std::size_t index);

    /// The order of two texts by their whole keys, or by the full comparison when `compared`
    /// or when either holds a byte without weights.
    int CompareWhole(std::string_view a, std::string_view b, bool compared) const;

    QCollator collator_;
    mutable std::once_flag learnt_;
    mutable TWeights weights_;
};

template <typename TList>
std::string_view TTextSortKeys::TextOf(const void* items, std::size_t index) {
    return (*static_cast<const TList*>(items))[index]->Text();
}

// The items and their texts lie anywhere in memory: the sort fetches each item a while before
// it reads it, and its text once the item is there; where it goes through the items out of
// order, it fetches the list's entry for the item first. These are function templates, not
// lambdas in SortByText: g++ 12 compiles the prefetches of such lambdas to nothing.
template <typename TList>
void TTextSortKeys::FetchSlotOf(const void* items, std::size_t index) {
    __builtin_prefetch(&(*static_cast<const TList*>(items))[index]);
}

template <typename TList>
void TTextSortKeys::FetchItemOf(const void* items, std::size_t index) {
    __builtin_prefetch((*static_cast<const TList*>(items))[index]);
}

template <typename TList>
void TTextSortKeys::FetchTextOf(const void* items, std::size_t index) {
    (*static_cast<const TList*>(items))[index]->FetchText();
}

template <typename T, typename TAllocator>
void TTextSortKeys::SortByText(std::vector<T*, TAllocator>& items) const {
    using TList = std::vector<T*, TAllocator>;
    if (items.size() > IndexBits) {
        // Lists this long cannot be stored with a flag in an index: they are sorted by their
        // whole keys.
        std::sort(items.begin(), items.end(), [this](const T* a, const T* b) {
            return CompareWhole(a->Text(), b->Text(), false) < 0;
        });
        return;
    }
    const TTextSource source{&items, &TextOf<TList>, &FetchSlotOf<TList>, &FetchItemOf<TList>,
                             &FetchTextOf<TList>};
    std::vector<TEntry> entries = SortedEntries(items.size(), source);
    // The item for place i is written over the entries' own memory, at byte 8 i, which only
    // entries up to i take up, and those are read by then; so the sorted list needs no memory
    // of its own.
    static_assert(sizeof(TEntry) >= sizeof(T*));
    auto* const bytes = reinterpret_cast<unsigned char*>(entries.data());
    const auto indexAt = [bytes](std::size_t i) {
        std::uint32_t index = 0;
        std::memcpy(&index, bytes + i * sizeof(TEntry) + offsetof(TEntry, Index), sizeof index);
        return index;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + 16 < entries.size()) {
            __builtin_prefetch(&items[indexAt(i + 16)]);
        }
        T* const item = items[indexAt(i)];
        std::memcpy(bytes + i * sizeof(T*), &item, sizeof item);
    }
    if (!items.empty()) {
        std::memcpy(items.data(), bytes, items.size() * sizeof(T*));
    }
}
