#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/TTextSortKeys.h"

/// Learns the weights of `TTextSortKeys` from its collator: which byte values the collator
/// ignores, the order of the letters (bytes with the same primary weight, such as "a" and "A",
/// or "е" and "ё", form one letter), the order of the accents within each letter, and then
/// checks every weighted byte in context against the collator, taking the weights away from
/// any that disagrees. A few thousand comparisons, made once per locale.
class TSortKeyLearner {
public:
    explicit TSortKeyLearner(const TTextSortKeys& keys) : keys_(keys) {}

    TTextSortKeys::TWeights Learn();

private:
    using TLetter = std::vector<unsigned char>;

    int Compare(const QString& a, const QString& b) const;
    static QString Unit(unsigned char byte);

    static bool Expands(unsigned char byte);
    bool IsIgnored(unsigned char byte) const;
    void AddToLetters(unsigned char byte);
    void GiveWeights();
    void RankAccents(const TLetter& letter);

    /// Whether the keys of two texts order them as the collator does (true when either has no
    /// key).
    bool Agrees(std::string_view a, std::string_view b) const;
    /// Checks every weighted byte in context; returns whether none failed.
    bool CheckLettersInContext();
    bool FitsInContext(unsigned char byte, std::size_t letter) const;
    void CheckPairsOfLetters();
    void TakeAway(std::size_t letter);

    const TTextSortKeys& keys_;
    TTextSortKeys::TWeights weights_;
    /// The letters in their order; the first byte of each stands for it.
    std::vector<TLetter> letters_;
};
