/*
 * Decides whether a text holds all search words and where the first given one stands. The
 * constructor turns each word into a pattern and sorts the pattern positions by length; Find tries
 * them in that order and stops at the first miss.
 */
#include "VM/TWordMatcher.h"

#include <algorithm>
#include <numeric>

#include "VM/EVMSearchError.h"
#include "VM/TTextFolding.h"

namespace {

// "е" and "ё" in Windows-1251.
constexpr unsigned char SmallIe = 0xE5;
constexpr unsigned char SmallIo = 0xB8;

// The comparison's folding of the user's locale, with "ё" folded as "е".
const TTextFolding& SearchFolding() {
    // Built once, on first use, and shared by all matchers.
    static const TTextFolding folding = [] {
        TTextFolding made = TTextFolding::ForUserLocale();
        made.Join(SmallIe, SmallIo);
        return made;
    }();
    return folding;
}

}  // namespace

TWordMatcher::TWordMatcher(const std::vector<std::string>& words) {
    if (words.empty()) {
        throw EVMSearchError("A search needs at least one word");
    }
    for (const std::string& word : words) {
        if (word.empty()) {
            throw EVMSearchError("An empty word would match every text");
        }
        patterns_.emplace_back(word, SearchFolding());
    }
    order_.resize(patterns_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        return patterns_[a].Length() > patterns_[b].Length();
    });
}

std::size_t TWordMatcher::Find(std::string_view text) const {
    std::size_t firstAt = 0;
    for (const std::size_t index : order_) {
        const std::size_t at = patterns_[index].FindIn(text);
        if (at == std::string_view::npos) {
            return at;
        }
        // Index 0 is the first word as given, whatever its place in order_: for "an" and "house"
        // the order is 1, 0, and the position of "an" is returned.
        if (index == 0) {
            firstAt = at;
        }
    }
    return firstAt;
}
