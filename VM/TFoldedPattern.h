#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class TTextFolding;

/// One word to look for in texts without regard to case, as `TTextFolding` folds bytes.
///
/// The search looks for the word's least common letter first (by the letter frequencies of
/// Russian and English text), sixteen bytes at a time, and compares the whole word only where
/// that letter stands; a word whose letters fold from more than two bytes each is searched by
/// skipping along the text instead (Boyer-Moore-Horspool). Either way the result is the first
/// match.
class TFoldedPattern {
public:
    /// The word as Windows-1251 bytes.
    TFoldedPattern(std::string_view word, const TTextFolding& folding);

    /// The offset of the first match in `text`, or `std::string_view::npos`. An empty word
    /// matches at 0.
    std::size_t FindIn(std::string_view text) const;

    std::size_t Length() const { return folded_.size(); }

private:
    void ChooseAnchor();
    bool MatchesAt(const unsigned char* start) const;
    std::size_t FindByAnchor(std::string_view text) const;
    std::size_t FindBySkipping(std::string_view text) const;

    std::string folded_;
    const std::array<unsigned char, 256>* fold_;
    std::array<std::size_t, 256> shift_{};
    // The place in the word of the letter looked for first, and the bytes that fold to it.
    std::size_t anchor_ = 0;
    unsigned char anchorBytes_[2] = {0, 0};
    bool byAnchor_ = false;
};
