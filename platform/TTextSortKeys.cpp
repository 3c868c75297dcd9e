#include "platform/TTextSortKeys.h"

#include <QLocale>
#include <QString>

#include "platform/TSortKeyLearner.h"
#include "platform/Windows1251.h"

namespace {

// The byte that ends the letters of a key before its accents; it lies below every letter's
// weight. A key of this byte alone is that of a text of ignored bytes: after the empty text,
// before every text with a letter.
constexpr char AccentsFollow = 1;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

std::uint32_t CountOf(std::uint32_t letters) {
    return letters >> 24;
}

// Marks the runs of equal heads among `first` to `last`: every entry of one gets `Tied`, its
// first also `RunStart`. Returns whether there is any.
template <typename TEntries>
bool MarkRuns(TEntries first, TEntries last, std::uint32_t tied, std::uint32_t start) {
    bool any = false;
    for (auto run = first; run != last;) {
        auto end = run + 1;
        while (end != last && end->Head() == run->Head()) {
            ++end;
        }
        if (end - run > 1) {
            any = true;
            run->Index |= start;
            for (auto entry = run; entry != end; ++entry) {
                entry->Index |= tied;
            }
        }
        run = end;
    }
    return any;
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
    return CountOf(Weights().Letters[byte]) != TWeights::NoWeights;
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
        const std::uint32_t letters = weights.Letters[byte];
        if (CountOf(letters) == TWeights::NoWeights) {
            key.resize(start);
            return false;
        }
        out[0] = static_cast<char>(letters);
        out[1] = static_cast<char>(letters >> 8);
        out[2] = static_cast<char>(letters >> 16);
        out += CountOf(letters);
        accents |= weights.Accents[byte];
    }
    if (out == begin) {
        key.resize(start);
        key.push_back(AccentsFollow);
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
    key.push_back(AccentsFollow);
    std::uint32_t place = 0xFFFFFFFFu;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const std::uint32_t count = CountOf(weights.Letters[byte]);
        for (std::uint32_t i = 0; i < count; ++i, --place) {
            const auto accent = static_cast<char>(weights.Accents[byte] >> (8 * i));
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

TTextSortKeys::TChunk TTextSortKeys::ChunkAt(const TWeights& weights, std::string_view text,
                                             std::size_t offset) const {
    // Most texts have eight letters past the offset before anything else of their key, which
    // is then read from the weights of their first bytes alone.
    TChunk chunk;
    std::size_t passed = 0;
    int taken = 0;
    for (const char c : text) {
        const std::uint32_t weight = weights.Letters[static_cast<unsigned char>(c)];
        const std::uint32_t count = CountOf(weight);
        if (count == TWeights::NoWeights) {
            chunk.None = true;
            return chunk;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            if (passed++ < offset) {
                continue;
            }
            chunk.Bytes = chunk.Bytes << 8 | ((weight >> (8 * i)) & 0xFF);
            if (++taken == 8) {
                // The eight bytes lie within the letters, whatever follows; the key may go on.
                chunk.More = true;
                return chunk;
            }
        }
    }
    thread_local std::string key;
    key.clear();
    AppendKey(weights, text, key);
    chunk.Bytes = 0;
    for (std::size_t i = offset; i < offset + 8; ++i) {
        chunk.Bytes = chunk.Bytes << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0);
    }
    chunk.More = key.size() > offset + 8;
    return chunk;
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
                                                                const TTextSource& source) const {
    const TWeights& weights = Weights();
    std::vector<TEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 32 < count) {
            source.FetchItemAt(source.Items, i + 32);
        }
        if (i + 16 < count) {
            source.FetchTextAt(source.Items, i + 16);
        }
        const TChunk head = ChunkAt(weights, source.TextAt(source.Items, i), 0);
        if (head.None) {
            return SortedWithComparisons(count, source);
        }
        TEntry entry{0, 0, static_cast<std::uint32_t>(i)};
        entry.SetHead(head.Bytes);
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(),
              [](const TEntry& a, const TEntry& b) { return a.Head() < b.Head(); });
    if (MarkRuns(entries.begin(), entries.end(), Tied, RunStart)) {
        SortTies(entries, 8, source);
    }
    return entries;
}

std::vector<TTextSortKeys::TEntry> TTextSortKeys::SortedWithComparisons(
    std::size_t count, const TTextSource& source) const {
    // Texts without keys are compared in full, which the sort by heads cannot mix in: every
    // comparison that involves one goes to the collator.
    const TWeights& weights = Weights();
    std::vector<TEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const TChunk head = ChunkAt(weights, source.TextAt(source.Items, i), 0);
        TEntry entry{0, 0, static_cast<std::uint32_t>(i) | (head.None ? Compared : 0)};
        entry.SetHead(head.Bytes);
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(), [&](const TEntry& a, const TEntry& b) {
        const bool compared = ((a.Index | b.Index) & Compared) != 0;
        if (!compared && a.Head() != b.Head()) {
            return a.Head() < b.Head();
        }
        return CompareWhole(source.TextAt(source.Items, a.Index & IndexBits),
                            source.TextAt(source.Items, b.Index & IndexBits), compared) < 0;
    });
    for (TEntry& entry : entries) {
        entry.Index &= IndexBits;
    }
    return entries;
}

void TTextSortKeys::SortTies(std::vector<TEntry>& entries, std::size_t offset,
                             const TTextSource& source) const {
    // Texts that agree this far (copies of one text) are compared whole.
    constexpr std::size_t Deepest = 256;
    for (;; offset += 8) {
        RekeyTied(entries, offset, source);
        if (!SortRuns(entries, offset >= Deepest, source)) {
            return;
        }
    }
}

void TTextSortKeys::RekeyTied(std::vector<TEntry>& entries, std::size_t offset,
                              const TTextSource& source) const {
    const TWeights& weights = Weights();
    const std::size_t count = entries.size();
    const auto fetch = [&](std::size_t at, void (*fetchAt)(const void*, std::size_t)) {
        if (at < count && (entries[at].Index & Tied) != 0) {
            fetchAt(source.Items, entries[at].Index & IndexBits);
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        fetch(i + 24, source.FetchSlotAt);
        fetch(i + 16, source.FetchItemAt);
        fetch(i + 8, source.FetchTextAt);
        TEntry& entry = entries[i];
        if ((entry.Index & Tied) == 0) {
            continue;
        }
        const TChunk chunk =
            ChunkAt(weights, source.TextAt(source.Items, entry.Index & IndexBits), offset);
        entry.SetHead(chunk.Bytes);
        // A key that ends here may be a prefix of another with the same bytes so far, which
        // the padding cannot tell; a text without a key has no bytes to go on with.
        if (chunk.None || !chunk.More) {
            entry.Index |= KeyEnds;
        }
    }
}

bool TTextSortKeys::SortRuns(std::vector<TEntry>& entries, bool whole,
                             const TTextSource& source) const {
    bool anyTied = false;
    const auto byHead = [](const TEntry& a, const TEntry& b) { return a.Head() < b.Head(); };
    for (auto run = entries.begin(); run != entries.end();) {
        if ((run->Index & RunStart) == 0) {
            ++run;
            continue;
        }
        auto end = run + 1;
        bool ends = (run->Index & KeyEnds) != 0;
        while (end != entries.end() && (end->Index & (Tied | RunStart)) == Tied) {
            ends = ends || (end->Index & KeyEnds) != 0;
            ++end;
        }
        for (auto entry = run; entry != end; ++entry) {
            entry->Index &= IndexBits;
        }
        if (whole || ends) {
            SortWhole(&*run, &*end, source);
        } else {
            std::sort(run, end, byHead);
            anyTied = MarkRuns(run, end, Tied, RunStart) || anyTied;
        }
        run = end;
    }
    return anyTied;
}

void TTextSortKeys::SortWhole(TEntry* first, TEntry* last, const TTextSource& source) const {
    std::sort(first, last, [&](const TEntry& a, const TEntry& b) {
        return CompareWhole(source.TextAt(source.Items, a.Index),
                            source.TextAt(source.Items, b.Index), false) < 0;
    });
}

std::vector<std::uint32_t> TTextSortKeys::SortedOrder(
    const std::vector<std::string_view>& texts) const {
    const TTextSource source{
        &texts,
        [](const void* list, std::size_t index) {
            return (*static_cast<const std::vector<std::string_view>*>(list))[index];
        },
        [](const void*, std::size_t) {}, [](const void*, std::size_t) {},
        [](const void*, std::size_t) {}};
    const std::vector<TEntry> entries = SortedEntries(texts.size(), source);
    std::vector<std::uint32_t> order;
    order.reserve(entries.size());
    for (const TEntry& entry : entries) {
        order.push_back(entry.Index);
    }
    return order;
}
