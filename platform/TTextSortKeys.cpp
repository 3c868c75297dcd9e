#include "platform/TTextSortKeys.h"

#include <QLocale>
#include <QString>

#include "platform/TSortKeyLearner.h"
#include "platform/Windows1251.h"

namespace {

// The byte that ends the letters of a key before its accents; it lies below every letter's
// weight. A key of this byte alone is that of a text of ignored bytes: after the empty text,
// before every text with a letter.
constexpr char kAccentsFollow = 1;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

std::uint32_t CountOf(std::uint32_t letters) {
    return letters >> 24;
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
    return CountOf(Weights().letters[byte]) != TWeights::NoWeights;
}

bool TTextSortKeys::AppendKey(std::string_view text, std::string& key) const {
    return AppendKey(Weights(), text, key);
}

bool TTextSortKeys::AppendKey(const TWeights& weights, std::string_view text,
                              std::string& key) const {
    // The collator puts the empty text before every other: its key is empty.
    if (text.empty()) {
        return true;
    }
    const std::size_t start = key.size();
    // Three letters at most per byte; each byte's three are written, and only its own kept.
    key.resize(start + 3 * text.size() + 1);
    char* const begin = key.data() + start;
    char* out = begin;
    std::uint32_t accents = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const std::uint32_t letters = weights.letters[byte];
        if (CountOf(letters) == TWeights::NoWeights) {
            key.resize(start);
            return false;
        }
        out[0] = static_cast<char>(letters);
        out[1] = static_cast<char>(letters >> 8);
        out[2] = static_cast<char>(letters >> 16);
        out += CountOf(letters);
        accents |= weights.accents[byte];
    }
    if (out == begin) {
        key.resize(start);
        key.push_back(kAccentsFollow);
        return true;
    }
    key.resize(start + static_cast<std::size_t>(out - begin));
    if (accents == 0) {
        return true;
    }
    // Letters compare first; texts with the same letters compare the accents of their
    // letters in order, none coming before any accent. Only the accented letters are written,
    // each as its place counted down from the highest, then its accent: at the first letter
    // where two texts differ, the one whose next accent comes later has none there and comes
    // first.
    key.push_back(kAccentsFollow);
    std::uint32_t place = 0xFFFFFFFFu;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const std::uint32_t count = CountOf(weights.letters[byte]);
        for (std::uint32_t i = 0; i < count; ++i, --place) {
            const auto accent = static_cast<char>(weights.accents[byte] >> (8 * i));
            if (accent != 0) {
                const char placed[] = {
                    static_cast<char>(place >> 24), static_cast<char>(place >> 16),
                    static_cast<char>(place >> 8), static_cast<char>(place), accent};
                key.append(placed, sizeof placed);
            }
        }
    }
    return true;
}

TTextSortKeys::TEntry TTextSortKeys::EntryOf(const TWeights& weights, std::string_view text,
                                             std::uint32_t index) const {
    // Most texts have eight letters before anything else of their key, which is then read
    // from the weights of their first bytes alone.
    std::uint64_t head = 0;
    int letters = 0;
    for (const char c : text) {
        const std::uint32_t weight = weights.letters[static_cast<unsigned char>(c)];
        const std::uint32_t count = CountOf(weight);
        if (count == TWeights::NoWeights) {
            return TEntry{0, 0, index | Compared};
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            head = head << 8 | ((weight >> (8 * i)) & 0xFF);
            if (++letters == 8) {
                return TEntry{static_cast<std::uint32_t>(head >> 32),
                              static_cast<std::uint32_t>(head), index};
            }
        }
    }
    thread_local std::string key;
    key.clear();
    AppendKey(weights, text, key);
    head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0);
    }
    return TEntry{static_cast<std::uint32_t>(head >> 32), static_cast<std::uint32_t>(head), index};
}

int TTextSortKeys::CompareWhole(std::string_view a, std::string_view b, bool compared) const {
    if (!compared) {
        thread_local std::string keyA;
        thread_local std::string keyB;
        keyA.clear();
        keyB.clear();
        const TWeights& weights = Weights();
        if (AppendKey(weights, a, keyA) && AppendKey(weights, b, keyB)) {
            return Sign(keyA.compare(keyB));
        }
    }
    return Sign(Compare(a, b));
}

std::vector<TTextSortKeys::TEntry> TTextSortKeys::SortedEntries(std::size_t count,
                                                                const void* items,
                                                                TTextAt textAt,
                                                                TFetchAt fetchAt) const {
    const TWeights& weights = Weights();
    std::vector<TEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        fetchAt(items, i);
        entries.push_back(EntryOf(weights, textAt(items, i), static_cast<std::uint32_t>(i)));
    }
    std::sort(entries.begin(), entries.end(), [&](const TEntry& a, const TEntry& b) {
        const bool compared = ((a.index | b.index) & Compared) != 0;
        if (!compared && a.Head() != b.Head()) {
            return a.Head() < b.Head();
        }
        return CompareWhole(textAt(items, a.index & IndexBits), textAt(items, b.index & IndexBits),
                            compared) < 0;
    });
    for (TEntry& entry : entries) {
        entry.index &= IndexBits;
    }
    return entries;
}

std::vector<std::uint32_t> TTextSortKeys::SortedOrder(
    const std::vector<std::string_view>& texts) const {
    const auto textAt = [](const void* list, std::size_t index) {
        return (*static_cast<const std::vector<std::string_view>*>(list))[index];
    };
    const std::vector<TEntry> entries =
        SortedEntries(texts.size(), &texts, textAt, [](const void*, std::size_t) {});
    std::vector<std::uint32_t> order;
    order.reserve(entries.size());
    for (const TEntry& entry : entries) {
        order.push_back(entry.index);
    }
    return order;
}
