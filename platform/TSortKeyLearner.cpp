#include "platform/TSortKeyLearner.h"

#include <QChar>
#include <QString>

#include <algorithm>

#include "platform/Windows1251.h"

namespace {

constexpr std::uint8_t Ignored = 0;
constexpr std::uint8_t Compared = 1;
constexpr std::uint8_t FirstPrimary = 2;
constexpr std::uint8_t FirstAccent = 3;

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Latin and Cyrillic small letters: the bytes among which a locale may have contractions.
bool IsSmallLetter(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || byte >= 0xE0 || byte == 0xB8;
}

// The byte of the code page for a UTF-16 unit, or -1.
int ByteOf(char16_t unit) {
    for (int byte = 0; byte < 256; ++byte) {
        if (Windows1251Unit(static_cast<unsigned char>(byte)) == unit) {
            return byte;
        }
    }
    return -1;
}

QString AnsiToUnits(std::string_view text) {
    QString units;
    DecodeWindows1251(text, units);
    return units;
}

}  // namespace

int TSortKeyLearner::Compare(const QString& a, const QString& b) const {
    return Sign(keys_.collator_.compare(a, b));
}

QString TSortKeyLearner::Unit(unsigned char byte) {
    return QString(QChar(Windows1251Unit(byte)));
}

TTextSortKeys::TWeights TSortKeyLearner::Learn() {
    primary_.fill(Compared);
    accent_.fill(0);
    Pack();
    // The probes "a" and "b" must be two letters in this order, or nothing can be learnt.
    const QString a("a");
    const QString b("b");
    if (Compare(a, b) >= 0 || Compare(a + b, b + a) >= 0) {
        return weights_;
    }
    for (int byte = 0; byte < 256; ++byte) {
        const auto value = static_cast<unsigned char>(byte);
        const std::string spelling = Spelling(value);
        if (!spelling.empty() && Compare(Unit(value), AnsiToUnits(spelling)) == 0) {
            spelling_[value] = spelling;
        } else if (IsIgnored(value)) {
            primary_[value] = Ignored;
        } else {
            AddToLetters(value);
        }
    }
    GiveWeights();
    // A letter that fails takes its weights away, which may change what its neighbours are
    // checked against; a few rounds settle it.
    for (int round = 0; round < 3 && !CheckLettersInContext(); ++round) {
    }
    CheckSpelledInContext();
    CheckPairsOfLetters();
    return weights_;
}

// A character that decomposes into two or more characters other than accents ("…" into
// "...", "№" into "No", "™" into "TM") may collate as those characters.
std::string TSortKeyLearner::Spelling(unsigned char byte) {
    std::string spelling;
    for (const QChar c : QChar(Windows1251Unit(byte)).decomposition()) {
        if (c.isMark()) {
            continue;
        }
        const int found = ByteOf(c.unicode());
        if (found < 0) {
            return {};
        }
        spelling += static_cast<char>(found);
    }
    return spelling.size() > 1 ? spelling : std::string();
}

void TSortKeyLearner::Pack() {
    for (int byte = 0; byte < 256; ++byte) {
        const auto value = static_cast<unsigned char>(byte);
        const std::string own(1, static_cast<char>(value));
        const std::string& letters = spelling_[value].empty() ? own : spelling_[value];
        std::uint32_t weights = 0;
        std::uint32_t accents = 0;
        std::uint32_t count = 0;
        for (const char c : letters) {
            const auto letter = static_cast<unsigned char>(c);
            if (primary_[letter] == Compared || count == 3) {
                count = TTextSortKeys::TWeights::NoWeights;
                break;
            }
            if (primary_[letter] != Ignored) {
                weights |= std::uint32_t{primary_[letter]} << (8 * count);
                accents |= std::uint32_t{accent_[letter]} << (8 * count);
                ++count;
            }
        }
        weights_.Letters[value] =
            count == TTextSortKeys::TWeights::NoWeights ? count << 24 : weights | count << 24;
        weights_.Accents[value] = count == TTextSortKeys::TWeights::NoWeights ? 0 : accents;
    }
}

// Only in context: the collator puts the empty text before every other, even one whose bytes
// it ignores.
bool TSortKeyLearner::IsIgnored(unsigned char byte) const {
    const QString unit = Unit(byte);
    const QString a("a");
    return Compare(a + unit, a) == 0 && Compare(unit + a, a) == 0;
}

// Binary insertion by primary weight: the byte comes before a letter when it is less even with
// a greater byte after it, after the letter when it is greater even with a lesser byte after
// it, and belongs to it when the byte after it decides. A byte that is both less and greater
// behaves like no single letter and keeps no weights.
void TSortKeyLearner::AddToLetters(unsigned char byte) {
    const QString unit = Unit(byte);
    const QString a("a");
    const QString b("b");
    std::size_t low = 0;
    std::size_t high = letters_.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const QString other = Unit(letters_[middle].front());
        const bool less = Compare(unit + b, other + a) < 0;
        const bool greater = Compare(unit + a, other + b) > 0;
        if (less && greater) {
            return;
        }
        if (less) {
            high = middle;
        } else if (greater) {
            low = middle + 1;
        } else {
            letters_[middle].push_back(byte);
            return;
        }
    }
    letters_.insert(letters_.begin() + static_cast<std::ptrdiff_t>(low), TLetter{byte});
}

void TSortKeyLearner::GiveWeights() {
    // Letters past the last weight a byte can hold keep no weights.
    const std::size_t count = std::min<std::size_t>(letters_.size(), 256 - FirstPrimary);
    for (std::size_t i = 0; i < count; ++i) {
        for (const unsigned char byte : letters_[i]) {
            primary_[byte] = static_cast<std::uint8_t>(FirstPrimary + i);
        }
        RankAccents(letters_[i]);
    }
    Pack();
}

// Within a letter the collator orders by accent alone; the bytes it finds equal (the cases)
// share an accent, the lowest group has none.
void TSortKeyLearner::RankAccents(const TLetter& letter) {
    std::vector<TLetter> groups;
    for (const unsigned char byte : letter) {
        const QString unit = Unit(byte);
        auto place = groups.begin();
        bool joined = false;
        for (; place != groups.end(); ++place) {
            const int order = Compare(unit, Unit(place->front()));
            if (order == 0) {
                place->push_back(byte);
                joined = true;
                break;
            }
            if (order < 0) {
                break;
            }
        }
        if (!joined) {
            groups.insert(place, TLetter{byte});
        }
    }
    for (std::size_t g = 1; g < groups.size(); ++g) {
        for (const unsigned char byte : groups[g]) {
            accent_[byte] =
                static_cast<std::uint8_t>(std::min<std::size_t>(FirstAccent + g - 1, 255));
        }
    }
}

bool TSortKeyLearner::Agrees(std::string_view a, std::string_view b) const {
    std::string keyA;
    std::string keyB;
    if (!keys_.AppendKey(weights_, a, keyA) || !keys_.AppendKey(weights_, b, keyB)) {
        return true;
    }
    return Sign(keyA.compare(keyB)) == Sign(keys_.Compare(a, b));
}

bool TSortKeyLearner::CheckLettersInContext() {
    bool settled = true;
    for (std::size_t letter = 0; letter < letters_.size(); ++letter) {
        for (const unsigned char byte : letters_[letter]) {
            if (primary_[byte] != Compared && !FitsInContext(byte, letter)) {
                TakeAway(letter);
                settled = false;
                break;
            }
        }
    }
    return settled;
}

// The byte against the first byte of its own letter, of the letters next to it and of every
// sixteenth letter, alone and with a letter after it; against the letters on either side with
// the first or the last letter after them, which a character that collates as two letters
// fails; and, for an accent, in either order with the plain letter, which finds a locale that
// reads accents from the end.
bool TSortKeyLearner::FitsInContext(unsigned char byte, std::size_t letter) const {
    const std::string self(1, static_cast<char>(byte));
    const auto first = [this](std::size_t i) { return FirstOf(i); };
    std::vector<std::size_t> others;
    for (std::size_t i = letter >= 2 ? letter - 2 : 0; i < letters_.size() && i <= letter + 2;
         ++i) {
        others.push_back(i);
    }
    for (std::size_t i = 0; i < letters_.size(); i += 16) {
        others.push_back(i);
    }
    for (const std::size_t i : others) {
        const std::string other = first(i);
        if (!Agrees(self, other) || !Agrees(self + "a", other + "b") ||
            !Agrees(self + "b", other + "a")) {
            return false;
        }
    }
    const std::string lowest = first(0);
    const std::string highest = first(letters_.size() - 1);
    if ((letter > 0 && !Agrees(self, first(letter - 1) + highest)) ||
        (letter + 1 < letters_.size() && !Agrees(self, first(letter + 1) + lowest))) {
        return false;
    }
    if (accent_[byte] != 0) {
        const std::string plain = first(letter);
        return Agrees(self + plain, plain + self) && Agrees(plain + self, self + plain);
    }
    return true;
}

std::string TSortKeyLearner::FirstOf(std::size_t letter) const {
    return std::string(1, static_cast<char>(letters_[letter].front()));
}

void TSortKeyLearner::CheckSpelledInContext() {
    for (int byte = 0; byte < 256; ++byte) {
        const auto value = static_cast<unsigned char>(byte);
        if (!spelling_[value].empty() && !SpellingFitsInContext(value)) {
            spelling_[value].clear();
            primary_[value] = Compared;
            Pack();
        }
    }
}

// A byte read as its spelling must compare as the spelling does wherever it stands: at either
// end of a text, between letters, and against every sixteenth letter alone and followed by
// the lowest and the highest letter.
bool TSortKeyLearner::SpellingFitsInContext(unsigned char byte) const {
    if (letters_.empty()) {
        return false;
    }
    const std::string self(1, static_cast<char>(byte));
    const std::string& spelled = spelling_[byte];
    const std::string lowest = FirstOf(0);
    const std::string highest = FirstOf(letters_.size() - 1);
    for (const std::string& before : {std::string(), lowest, std::string("b"), highest}) {
        for (const std::string& after : {std::string(), lowest, std::string("a"), highest}) {
            if (!Agrees(before + self + after, before + spelled + after)) {
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < letters_.size(); i += 16) {
        const std::string other = FirstOf(i);
        if (!Agrees(self, other) || !Agrees(self + lowest, other + highest) ||
            !Agrees(self + highest, other + lowest)) {
            return false;
        }
    }
    return true;
}

// A contraction of two letters (the Czech "ch", the Danish "aa") sorts as a letter of its own,
// so "ch" is no longer between "cg" and "ci". Each pair of small letters is checked that way;
// both letters of a pair that fails keep no weights, in every case.
void TSortKeyLearner::CheckPairsOfLetters() {
    std::vector<std::size_t> letterOf(256, letters_.size());
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        for (const unsigned char byte : letters_[i]) {
            letterOf[byte] = i;
        }
    }
    for (int first = 0; first < 256; ++first) {
        const auto x = static_cast<unsigned char>(first);
        if (!IsSmallLetter(x) || primary_[x] == Compared) {
            continue;
        }
        for (int second = 0; second < 256; ++second) {
            const auto y = static_cast<unsigned char>(second);
            if (!IsSmallLetter(y) || primary_[y] == Compared) {
                continue;
            }
            const std::string pair{static_cast<char>(x), static_cast<char>(y)};
            const std::size_t next = letterOf[y] + 1;
            const bool fits =
                Agrees(pair, pair.substr(0, 1)) &&
                (next >= letters_.size() ||
                 Agrees(pair, pair.substr(0, 1) + static_cast<char>(letters_[next].front())));
            if (!fits) {
                TakeAway(letterOf[x]);
                TakeAway(letterOf[y]);
            }
        }
    }
}

void TSortKeyLearner::TakeAway(std::size_t letter) {
    if (letter >= letters_.size()) {
        return;
    }
    for (const unsigned char byte : letters_[letter]) {
        primary_[byte] = Compared;
        accent_[byte] = 0;
    }
    Pack();
}
