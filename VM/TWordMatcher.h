#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "VM/TFoldedPattern.h"

/// The rule by which a search matches a text, the same for `vmf find` and the window's search:
/// the text must hold every word, also as part of a longer word, without regard to case as the
/// store's comparison (the one the window sorts by) holds letters alike, and with "е" and "ё"
/// alike in both cases, since Russian writers mostly type "е" for "ё". Words and texts are
/// Windows-1251 bytes.
///
/// A matcher is made once for a search and asked about each text; asking is `const` and may
/// happen on several threads at once.
class TWordMatcher {
public:
    /// Fails with `EVMSearchError` when `words` is empty or one of them is empty: such a word
    /// would match every text.
    explicit TWordMatcher(const std::vector<std::string>& words);

    /// Where the first word stands in `text` when `text` holds every word; `npos` otherwise.
    std::size_t Find(std::string_view text) const;

    /// Whether `text` holds every word.
    bool Matches(std::string_view text) const { return Find(text) != std::string_view::npos; }

private:
    std::vector<TFoldedPattern> patterns_;
    // The positions of the patterns, longest first, so that the word that skips furthest rules
    // most texts out.
    std::vector<std::size_t> order_;
};
