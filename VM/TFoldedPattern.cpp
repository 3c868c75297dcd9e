#include "VM/TFoldedPattern.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "VM/TTextFolding.h"

namespace {

// Letters from the most to the least common in Russian and in English text (Windows-1251), the
// space first. A byte not listed counts as rarer than every listed one.
constexpr std::string_view CommonFirst =
    " \xEE\xE5\xE0\xE8\xED\xF2\xF1\xF0\xE2\xEB\xEA\xEC\xE4\xEF\xF3\xFF\xFB\xFC\xE3\xE7\xE1\xF7"
    "\xE9\xF5\xE6\xF8\xFE\xF6\xF9\xFD\xF4\xFA\xB8"
    "etaoinshrdlcumwfgypbvkjxqz";

}  // namespace

TFoldedPattern::TFoldedPattern(std::string_view word, const TTextFolding& folding)
    : folded_(folding.Folded(word)), fold_(&folding.Table()) {
    const std::size_t length = folded_.size();
    // The shift of a byte of the text is that of its folded byte: how far its last place in
    // the word, the last one left aside, lies from the end.
    std::array<std::size_t, 256> shiftOfFolded{};
    shiftOfFolded.fill(length);
    for (std::size_t i = 0; i + 1 < length; ++i) {
        shiftOfFolded[static_cast<unsigned char>(folded_[i])] = length - 1 - i;
    }
    for (std::size_t byte = 0; byte < 256; ++byte) {
        shift_[byte] = shiftOfFolded[(*fold_)[byte]];
    }
    ChooseAnchor();
}

void TFoldedPattern::ChooseAnchor() {
    const std::array<unsigned char, 256>& fold = *fold_;
    std::size_t rarest = 0;
    for (std::size_t i = 0; i < folded_.size(); ++i) {
        std::size_t rank = CommonFirst.size();
        for (std::size_t j = 0; j < CommonFirst.size(); ++j) {
            if (fold[static_cast<unsigned char>(CommonFirst[j])] ==
                static_cast<unsigned char>(folded_[i])) {
                rank = j;
                break;
            }
        }
        if (i == 0 || rank > rarest) {
            rarest = rank;
            anchor_ = i;
        }
    }
    int count = 0;
    for (std::size_t byte = 0; byte < 256 && !folded_.empty(); ++byte) {
        if (fold[byte] == static_cast<unsigned char>(folded_[anchor_])) {
            if (count < 2) {
                anchorBytes_[count] = static_cast<unsigned char>(byte);
            }
            ++count;
        }
    }
    if (count == 1) {
        anchorBytes_[1] = anchorBytes_[0];
    }
#if defined(__SSE2__)
    byAnchor_ = count >= 1 && count <= 2;
#endif
}

std::size_t TFoldedPattern::FindIn(std::string_view text) const {
    if (folded_.empty()) {
        return 0;
    }
    if (text.size() < folded_.size()) {
        return std::string_view::npos;
    }
    return byAnchor_ ? FindByAnchor(text) : FindBySkipping(text);
}

bool TFoldedPattern::MatchesAt(const unsigned char* start) const {
    const std::array<unsigned char, 256>& fold = *fold_;
    const auto* word = reinterpret_cast<const unsigned char*>(folded_.data());
    for (std::size_t i = 0; i < folded_.size(); ++i) {
        if (fold[start[i]] != word[i]) {
            return false;
        }
    }
    return true;
}

// Looks at the places where the anchor could stand: `anchor_` bytes after each possible start
// of the word.
std::size_t TFoldedPattern::FindByAnchor(std::string_view text) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t starts = text.size() - folded_.size() + 1;
    const unsigned char* anchors = bytes + anchor_;
#if defined(__SSE2__)
    if (starts >= 16) {
        const __m128i first = _mm_set1_epi8(static_cast<char>(anchorBytes_[0]));
        const __m128i second = _mm_set1_epi8(static_cast<char>(anchorBytes_[1]));
        auto candidates = [&](std::size_t from) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(anchors + from));
            return static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(block, first), _mm_cmpeq_epi8(block, second))));
        };
        // The last block overlaps the one before it; the places looked at already are masked
        // out, so that no text needs a byte-by-byte tail.
        for (std::size_t from = 0; from < starts; from += 16) {
            const std::size_t block = from + 16 <= starts ? from : starts - 16;
            unsigned mask = candidates(block) & (0xFFFFu << (from - block));
            while (mask != 0) {
                const std::size_t start = block + static_cast<std::size_t>(__builtin_ctz(mask));
                if (MatchesAt(bytes + start)) {
                    return start;
                }
                mask &= mask - 1;
            }
        }
        return std::string_view::npos;
    }
#endif
    for (std::size_t at = 0; at < starts; ++at) {
        const unsigned char anchor = anchors[at];
        if ((anchor == anchorBytes_[0] || anchor == anchorBytes_[1]) && MatchesAt(bytes + at)) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::size_t TFoldedPattern::FindBySkipping(std::string_view text) const {
    const std::size_t length = folded_.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::array<unsigned char, 256>& fold = *fold_;
    const auto last = static_cast<unsigned char>(folded_[length - 1]);
    const std::size_t end = text.size() - length;
    for (std::size_t at = 0; at <= end;) {
        const unsigned char under = bytes[at + length - 1];
        if (fold[under] == last && MatchesAt(bytes + at)) {
            return at;
        }
        at += shift_[under];
    }
    return std::string_view::npos;
}
