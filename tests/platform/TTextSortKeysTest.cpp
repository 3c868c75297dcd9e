#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <QStringDecoder>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/TTextSortKeys.h"

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The collator as a Qt developer would set it up, independent of the keys' own decoding.
class TReference {
public:
    explicit TReference(const QLocale& locale) : collator_(locale) {
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
    }

    int Compare(const std::string& a, const std::string& b) {
        return Sign(collator_.compare(decode_(QByteArrayView(a)), decode_(QByteArrayView(b))));
    }

private:
    QCollator collator_;
    QStringDecoder decode_{"windows-1251"};
};

// Bytes drawn mostly from what notes hold (Cyrillic with "Ё" and "ё", Latin, digits, spaces,
// punctuation, line breaks), sometimes any byte at all, in short texts so that many pairs
// share prefixes, differ only in case or accent, or are prefixes of each other.
class TTextMaker {
public:
    std::string Text() {
        std::string text;
        const int length = static_cast<int>(Next() % 9);
        for (int i = 0; i < length; ++i) {
            text += Byte();
        }
        return text;
    }

    /// `text` with one byte changed, inserted or removed.
    std::string Near(std::string text) {
        const std::size_t at = text.empty() ? 0 : Next() % text.size();
        switch (Next() % 3) {
            case 0:
                if (!text.empty()) {
                    text[at] = Byte();
                    break;
                }
                [[fallthrough]];
            case 1:
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), Byte());
                break;
            default:
                if (!text.empty()) {
                    text.erase(at, 1);
                }
        }
        return text;
    }

private:
    std::uint64_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ >> 33;
    }

    char Byte() {
        // Among them the bytes that the collator reads as several letters: "\xB9" is "№",
        // "\x85" "…" and "\x99" "™".
        static const std::string common =
            "aAbBeEzZ09 .,-!?()\"'\r\n\xA8\xB8\xC5\xE5\xC0\xE0\xDF\xFF\xC9\xE9\xB9\x85\x99\x97"
            "\x96\xAB\xBB";
        switch (Next() % 6) {
            case 0:
                return static_cast<char>(0xC0 + Next() % 64);  // Cyrillic
            case 1:
                return static_cast<char>((Next() % 2 ? 'a' : 'A') + Next() % 26);
            case 2:
                return static_cast<char>(0x20 + Next() % 0x5F);  // printable ASCII
            case 3:
                return static_cast<char>(Next() % 256);
            default:
                return common[Next() % common.size()];
        }
    }

    std::uint64_t state_ = 12345;
};

struct TLocaleCase {
    const char* Name;
    QLocale Locale;
    /// Whether every byte of the code page gets weights in this locale.
    bool KeysForEveryByte;
};

// The C locale is always there; the collation of the others comes with ICU, which Qt uses when
// it is built with it. Without ICU the collator follows the system's locales, which a machine
// may lack: such a locale is skipped, and the test says so.
std::vector<TLocaleCase> Locales(std::string& skipped) {
    std::vector<TLocaleCase> locales{{"C", QLocale::c(), true}};
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QLocale cs(QLocale::Czech, QLocale::CzechRepublic);
    // Russian puts Cyrillic before Latin; a collator that does not know the locale does not.
    if (TReference(ru).Compare("\xFF", "a") < 0) {
        locales.push_back({"ru_RU", ru, true});
    } else {
        skipped += " ru_RU";
    }
    if (TReference(en).Compare("a", "\xE0") < 0 && TReference(en).Compare("a", "B") < 0) {
        locales.push_back({"en_US", en, true});
    } else {
        skipped += " en_US";
    }
    // Czech sorts "ch" as a letter of its own after "h": the keys leave out its bytes.
    if (TReference(cs).Compare("ch", "hz") > 0) {
        locales.push_back({"cs_CZ", cs, false});
    } else {
        skipped += " cs_CZ";
    }
    return locales;
}

// Sorts `owned` in every locale and checks each neighbour against the collator.
void ExpectSortedAsTheCollatorSorts(const std::vector<std::string>& owned) {
    const std::vector<std::string_view> texts(owned.begin(), owned.end());
    std::string skipped;
    for (const TLocaleCase& c : Locales(skipped)) {
        const TTextSortKeys keys(c.Locale);
        TReference reference(c.Locale);
        const std::vector<std::uint32_t> order = keys.SortedOrder(texts);
        ASSERT_EQ(order.size(), texts.size());
        for (std::size_t i = 1; i < order.size(); ++i) {
            EXPECT_LE(reference.Compare(owned[order[i - 1]], owned[order[i]]), 0)
                << c.Name << ": \"" << owned[order[i - 1]] << "\" before \"" << owned[order[i]]
                << "\"";
        }
    }
}

}  // namespace

TEST(TTextSortKeysTest, KeysOrderARandomSampleAsTheCollatorDoes) {
    std::string skipped;
    for (const TLocaleCase& c : Locales(skipped)) {
        const TTextSortKeys keys(c.Locale);
        TReference reference(c.Locale);
        TTextMaker maker;
        int keyed = 0;
        int wrong = 0;
        for (int i = 0; i < 60'000; ++i) {
            const std::string a = maker.Text();
            const std::string b = i % 2 == 0 ? maker.Near(a) : maker.Text();
            std::string keyA;
            std::string keyB;
            if (!keys.AppendKey(a, keyA) || !keys.AppendKey(b, keyB)) {
                continue;
            }
            ++keyed;
            const int expected = reference.Compare(a, b);
            if (Sign(keyA.compare(keyB)) != expected && ++wrong <= 5) {
                ADD_FAILURE() << c.Name << ": keys order \"" << a << "\" and \"" << b
                              << "\" unlike the collator (" << expected << ")";
            }
            EXPECT_EQ(Sign(keys.Compare(a, b)), expected);
        }
        EXPECT_EQ(wrong, 0) << c.Name;
        // Where every byte has weights, every text has a key; elsewhere most must have one,
        // or the test would prove nothing.
        if (c.KeysForEveryByte) {
            EXPECT_EQ(keyed, 60'000) << c.Name;
        } else {
            EXPECT_GT(keyed, 30'000) << c.Name;
        }
    }
    if (!skipped.empty()) {
        std::cout << "[          ] locales without their collation here, left out:" << skipped
                  << "\n";
    }
}

// Every byte of the code page sorts by key, not by the slow comparison, in the locales that
// have no contractions of their own.
TEST(TTextSortKeysTest, EveryByteOfTheCodePageHasWeights) {
    std::string skipped;
    for (const TLocaleCase& c : Locales(skipped)) {
        if (!c.KeysForEveryByte) {
            continue;
        }
        const TTextSortKeys keys(c.Locale);
        for (int byte = 0; byte < 256; ++byte) {
            EXPECT_TRUE(keys.HasWeights(static_cast<unsigned char>(byte)))
                << c.Name << ": byte " << byte;
        }
    }
}

// "№", "…" and "™" read as several letters, the empty text and a text of ignored bytes come
// first, and where a locale has contractions ("ch" in Czech) texts with their bytes are
// compared in full, mixed in one sort with texts that have keys.
TEST(TTextSortKeysTest, SortedOrderAgreesWithTheCollator) {
    const std::vector<std::string> owned = {"No 5",
                                            "\xB9 5",
                                            "\xB9",
                                            "no",
                                            "...",
                                            "\x85",
                                            "..",
                                            "\xE5\xE6",
                                            "\xB8\xE6",
                                            "\xC5",
                                            "b",
                                            "B",
                                            "a\x85",
                                            "a..",
                                            "",
                                            "\xE5\xB8",
                                            "\xB8\xE5",
                                            "n",
                                            "TM",
                                            "\x99",
                                            "a\x99"
                                            "b",
                                            "atmb",
                                            "\x01",
                                            "\x01\x02",
                                            "ch",
                                            "cha",
                                            "h",
                                            "hz",
                                            "i",
                                            "c",
                                            "cz",
                                            "Ch"};
    ExpectSortedAsTheCollatorSorts(owned);
}

// Texts that agree over their first eight, sixteen or more bytes of key (numbered documents,
// copies, a text and the same text with more, texts that differ only in an accent far in)
// are ordered by the rest of their keys.
TEST(TTextSortKeysTest, TextsThatAgreeFarInAreOrderedByTheRest) {
    const std::vector<std::string> stems = {
        "\xB9 12 \xCF\xF0\xEE\xF2\xEE\xEA\xEE\xEB ",  // "№ 12 Протокол "
        "\xB9 12 \xCF\xF0\xEE\xF2\xEE\xEA\xEE\xEB \xE7\xE0\xF1\xE5\xE4\xE0\xED\xE8\xFF ",
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "", "\x85\x85\x85\x85\x85\x85"};
    const std::vector<std::string> tails = {"",         "a", "A",        "b",  "\xE5", "\xB8",
                                            "\xB8\xE5", " ", "\xE5\xB8", "z1", "\x99", "\xB9"};
    std::vector<std::string> owned;
    for (const std::string& stem : stems) {
        for (const std::string& tail : tails) {
            owned.push_back(stem + tail);
            owned.push_back(stem + tail);  // a copy
            owned.push_back(tail + stem);
        }
    }
    ExpectSortedAsTheCollatorSorts(owned);
}
