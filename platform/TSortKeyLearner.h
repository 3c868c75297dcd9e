#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TTextSortKeys.h"

/// Learns the weights of `TTextSortKeys` from its collator: which byte values the collator
/// ignores, which it reads as a few other letters ("№" as "No"), the order of the letters
/// (bytes with the same primary weight, such as "a" and "A", or "е" and "ё", form one letter),
/// the order of the accents within each letter, and then checks every weighted byte in context
/// against the collator, taking the weights away from any that disagrees. A few thousand
/// comparisons, made once per locale.
class TSortKeyLearner {
public:
    explicit TSortKeyLearner(const TTextSortKeys& keys) : keys_(keys) {}

    TTextSortKeys::TWeights Learn();

private:
    using TLetter = std::vector<unsigned char>;

    int Compare(const QString& a, const QString& b) const;
    static QString Unit(unsigned char byte);

    /// The bytes of the letters that `byte` decomposes into, when it decomposes into two or
    /// more characters of the code page other than accents; empty otherwise.
    static std::string Spelling(unsigned char byte);
    bool IsIgnored(unsigned char byte) const;
    void AddToLetters(unsigned char byte);
    void GiveWeights();
    void RankAccents(const TLetter& letter);
    /// Makes the weights that keys are made with from what has been learnt so far.
    void Pack();

    /// Whether the keys of two texts order them as the collator does (true when either has no
    /// key).
    bool Agrees(std::string_view a, std::string_view b) const;
    /// Checks every weighted byte in context; returns whether none failed.
    bool CheckLettersInContext();
    bool FitsInContext(unsigned char byte, std::size_t letter) const;
    void CheckSpelledInContext();
    bool SpellingFitsInContext(unsigned char byte) const;
    void CheckPairsOfLetters();
    void TakeAway(std::size_t letter);
    std::string FirstOf(std::size_t letter) const;

    const TTextSortKeys& keys_;
    /// Per byte: 0 when ignored, 1 without weights, from 2 on the rank of its letter.
    std::array<std::uint8_t, 256> primary_{};
    /// Per byte: 0 for no accent, from 3 on the rank of the accent within its letter.
    std::array<std::uint8_t, 256> accent_{};
    /// Per byte that the collator reads as other letters: their bytes.
    std::array<std::string, 256> spelling_{};
    TTextSortKeys::TWeights weights_;
    /// The letters in their order; the first byte of each stands for it.
    std::vector<TLetter> letters_;
};
