/*
 * Finds a word by passing both word and text through one folding table and skipping ahead by
 * shifts worked out once, in the constructor. The pattern keeps only a pointer to that table,
 * which must outlive it.
 */
#include "vmf/TFoldedPattern.h"

#include "vmf/TTextFolding.h"

TFoldedPattern::TFoldedPattern(std::string_view word, const TTextFolding& folding)
    : folded_(folding.Folded(word)), fold_(&folding.Table()) {
    const std::size_t length = folded_.size();
    // The shift of a byte of the text is that of its folded byte: how far its last place in
    // the word, the last one left aside, lies from the end.
    std::array<std::size_t, 256> shiftOfFolded{};
    shiftOfFolded.fill(length);
    // For "tent" this gives t 3, e 2, n 1 and every other byte 4. Counting the last place would
    // give t a shift of 0, and the search would stand still.
    for (std::size_t i = 0; i + 1 < length; ++i) {
        shiftOfFolded[static_cast<unsigned char>(folded_[i])] = length - 1 - i;
    }
    for (int byte = 0; byte < 256; ++byte) {
        shift_[static_cast<std::size_t>(byte)] =
            shiftOfFolded[(*fold_)[static_cast<std::size_t>(byte)]];
    }
}

std::size_t TFoldedPattern::FindIn(std::string_view text) const {
    const std::size_t length = folded_.size();
    if (length == 0) {
        return 0;
    }
    if (text.size() < length) {
        return std::string_view::npos;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto* word = reinterpret_cast<const unsigned char*>(folded_.data());
    const std::array<unsigned char, 256>& fold = *fold_;
    const unsigned char last = word[length - 1];
    // The size check above keeps this unsigned difference from wrapping.
    const std::size_t end = text.size() - length;
    for (std::size_t at = 0; at <= end;) {
        const unsigned char under = bytes[at + length - 1];
        if (fold[under] == last) {
            std::size_t i = 0;
            while (i + 1 < length && fold[bytes[at + i]] == word[i]) {
                ++i;
            }
            if (i + 1 == length) {
                return at;
            }
        }
        // Looking for "tent" in "a patent", the "a" at offset 3 shifts by 4, and the match is
        // found at 4.
        at += shift_[under];
    }
    return std::string_view::npos;
}
