#include "platform/TTextSortKeys.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstring>

#include "platform/TSortKeyLearner.h"
#include "platform/Windows1251.h"

namespace {

// The byte that ends the letters of a key before its accents, and the weight of a letter
// without an accent there; both lie below every letter's weight.
constexpr char kAccentsFollow = 1;
constexpr char kNoAccent = 2;

struct TEntry {
    // The first eight bytes of the key, highest first and padded with zero bytes, which orders
    // most pairs without looking at the key itself.
    std::uint64_t head = 0;
    std::size_t offset = 0;
    std::size_t length = 0;
    std::uint32_t index = 0;
    bool compared = false;
};

std::uint64_t Head(const char* key, std::size_t length) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        head = head << 8 | (i < length ? static_cast<unsigned char>(key[i]) : 0);
    }
    return head;
}

}  // namespace

TTextSortKeys::TTextSortKeys(const QLocale& locale) : collator_(locale) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

const TTextSortKeys& TTextSortKeys::ForUserLocale() {
    static const TTextSortKeys keys{QLocale()};
    return keys;
}

int TTextSortKeys::Compare(std::string_view a, std::string_view b) const {
    // Kept between calls so that comparing many texts does not allocate for every comparison.
    thread_local QString left;
    thread_local QString right;
    DecodeWindows1251(a, left);
    DecodeWindows1251(b, right);
    return collator_.compare(QStringView(left), QStringView(right));
}

const TTextSortKeys::TWeights& TTextSortKeys::Weights() const {
    std::call_once(learnt_, [this] { weights_ = TSortKeyLearner(*this).Learn(); });
    return weights_;
}

bool TTextSortKeys::HasWeights(unsigned char byte) const {
    return Weights().primary[byte] != 1;
}

bool TTextSortKeys::AppendKey(std::string_view text, std::string& key) const {
    return AppendKey(Weights(), text, key);
}

bool TTextSortKeys::AppendKey(const TWeights& weights, std::string_view text,
                              std::string& key) const {
    // The collator puts the empty text before every other, even one of ignored bytes alone,
    // which no key can say.
    if (text.empty()) {
        return false;
    }
    const std::size_t start = key.size();
    key.resize(start + text.size());
    char* out = key.data() + start;
    bool accents = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const std::uint8_t primary = weights.primary[byte];
        if (primary > 1) {
            *out++ = static_cast<char>(primary);
            accents = accents || weights.accent[byte] != 0;
        } else if (primary == 1) {
            key.resize(start);
            return false;
        }
    }
    key.resize(static_cast<std::size_t>(out - key.data()));
    if (accents) {
        // Letters compare first; only texts with the same letters compare their accents, each
        // letter giving "no accent" or its accent, in order. Trailing "no accent" weights are
        // left out: two texts with the same letters have the same number of them.
        key.push_back(kAccentsFollow);
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (weights.primary[byte] > 1) {
                key.push_back(kNoAccent);
                if (weights.accent[byte] != 0) {
                    key.push_back(static_cast<char>(weights.accent[byte]));
                }
            }
        }
        while (key.back() == kNoAccent) {
            key.pop_back();
        }
    }
    return true;
}

std::vector<std::uint32_t> TTextSortKeys::SortedOrder(
    const std::vector<std::string_view>& texts) const {
    const TWeights& weights = Weights();
    std::size_t total = 0;
    for (const std::string_view text : texts) {
        total += text.size();
    }
    std::string keys;
    keys.reserve(total + total / 8 + 16);
    std::vector<TEntry> entries(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        TEntry& entry = entries[i];
        entry.index = static_cast<std::uint32_t>(i);
        entry.offset = keys.size();
        entry.compared = !AppendKey(weights, texts[i], keys);
        entry.length = keys.size() - entry.offset;
    }
    for (TEntry& entry : entries) {
        entry.head = Head(keys.data() + entry.offset, entry.length);
    }
    const char* base = keys.data();
    std::sort(entries.begin(), entries.end(), [&](const TEntry& a, const TEntry& b) {
        if (a.compared || b.compared) {
            return Compare(texts[a.index], texts[b.index]) < 0;
        }
        if (a.head != b.head) {
            return a.head < b.head;
        }
        if (a.length <= 8 || b.length <= 8) {
            return a.length < b.length;
        }
        const std::size_t common = std::min(a.length, b.length) - 8;
        const int order = std::memcmp(base + a.offset + 8, base + b.offset + 8, common);
        return order != 0 ? order < 0 : a.length < b.length;
    });
    std::vector<std::uint32_t> order(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        order[i] = entries[i].index;
    }
    return order;
}
