#pragma once

#include <QCollator>

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class QLocale;

/// Sorts Windows-1251 texts in the order of the locale-aware, case-insensitive comparison of
/// one locale (the comparison `AnsiCompareText` makes for the user's locale), with sort keys:
/// byte strings made once per text whose plain byte order is that comparison's order, so that
/// a sort decodes and collates each text once instead of twice on every comparison.
///
/// The weights of the keys are learnt from the collator itself, one byte value at a time, and
/// checked against it in context: a byte that is ignored, or that has one primary weight and
/// at most one accent, gets weights; a byte that the collator treats otherwise (one that
/// expands to several letters, such as "№" or "…", or that takes part in a contraction of the
/// locale, such as the Czech "ch") gets none, and a text that holds it is compared with the
/// full comparison instead. Both kinds of comparison agree with the collator, so they can be
/// mixed in one sort.
class TTextSortKeys {
public:
    explicit TTextSortKeys(const QLocale& locale);

    /// The keys of the user's locale, as it is at the first call; `AnsiCompareText` compares
    /// with these.
    static const TTextSortKeys& ForUserLocale();

    /// The full comparison: negative when `a` comes first, 0 when equal, positive otherwise.
    int Compare(std::string_view a, std::string_view b) const;

    /// Appends the key of `text` to `key` and returns true; returns false, leaving `key` as it
    /// was, when the text holds a byte without weights, or is empty (the collator puts the
    /// empty text before every other, even one of bytes it ignores).
    bool AppendKey(std::string_view text, std::string& key) const;

    /// The positions of `texts` in their sorted order. Texts that compare equal come in no
    /// particular order.
    std::vector<std::uint32_t> SortedOrder(const std::vector<std::string_view>& texts) const;

    /// Whether texts made of this byte alone get keys, for tests.
    bool HasWeights(unsigned char byte) const;

private:
    friend class TSortKeyLearner;

    /// The weights of each byte value: `primary` 0 for a byte the collator ignores, 1 for a
    /// byte without weights, from 2 on the rank of its letter; `accent` 0 for none, from 3 on
    /// the rank of the accent among the bytes of the same letter.
    struct TWeights {
        std::array<std::uint8_t, 256> primary{};
        std::array<std::uint8_t, 256> accent{};
    };

    const TWeights& Weights() const;
    bool AppendKey(const TWeights& weights, std::string_view text, std::string& key) const;

    QCollator collator_;
    mutable std::once_flag learnt_;
    mutable TWeights weights_;
};
