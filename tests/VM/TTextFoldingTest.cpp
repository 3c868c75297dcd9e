/*
 * Checks that folded texts are equal where the comparison behind the folding holds them equal, and
 * that a search through folded bytes finds the first match. A folding comes from the user's locale
 * or from a comparison passed in, and Join can then make further letters alike.
 */
#include <gtest/gtest.h>

#include <QStringEncoder>

#include <string>

#include "VM/TFoldedPattern.h"
#include "VM/TTextFolding.h"

namespace {

// Gives one byte for each Cyrillic letter, so the offsets expected below count letters and [0] is
// a whole letter.
std::string Ansi(const char* utf8) {
    QStringEncoder encoder("windows-1251");
    return QByteArray(encoder.encode(QString::fromUtf8(utf8))).toStdString();
}

TEST(TTextFoldingTest, FoldsWhatTheStoresComparisonHoldsEqual) {
    const TTextFolding& folding = TTextFolding::ForUserLocale();
    struct TCase {
        std::string A;
        std::string B;
        bool Alike;
    };
    const TCase cases[] = {
        {"a", "A", true},
        {Ansi("я"), Ansi("Я"), true},
        {Ansi("ё"), Ansi("Ё"), true},
        {Ansi("е"), Ansi("ё"), false},
        {Ansi("а"), "a", false},
        {"a", "b", false},
        {Ansi("ў"), Ansi("Ў"), true},
        {Ansi("ї"), Ansi("і"), false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(folding.Folded(c.A) == folding.Folded(c.B), c.Alike) << c.A << " " << c.B;
    }
}

TEST(TTextFoldingTest, AComparisonThatIgnoresBytesLeavesThemAsTheyAre) {
    // A comparison that ignores the digits and holds "x" and "y" equal.
    const TTextFolding folding([](std::string_view a, std::string_view b) {
        auto strip = [](std::string_view text) {
            std::string out;
            for (const char c : text) {
                if (c < '0' || c > '9') {
                    out += c == 'y' ? 'x' : c;
                }
            }
            return out;
        };
        // Two different digits both strip to nothing and so compare equal, yet the folding must
        // not merge them: "12" stays "12" below.
        return strip(a).compare(strip(b));
    });
    EXPECT_EQ(folding.Folded("xy12"), "xx12");
}

TEST(TFoldedPatternTest, FindsTheFirstMatchWithoutRegardToCase) {
    const TTextFolding& folding = TTextFolding::ForUserLocale();
    struct TCase {
        std::string Word;
        std::string Text;
        std::size_t At;
    };
    // Several rows need a search that falls back correctly after a partial match: "abab" in
    // "abaabab" fails at offset 0 on its fourth byte and is found at 3.
    const TCase cases[] = {
        {"abc", "xxABCabc", 2},
        {"abc", "ab", std::string_view::npos},
        {"", "anything", 0},
        {"a", "bbbA", 3},
        {Ansi("ёлка"), Ansi("Новогодняя ЁЛКА"), 11},
        {"aab", "aaaab", 2},
        {"abab", "abaabab", 3},
        {"xyz", "xyxyxyz", 4},
        {"needle", "needl", std::string_view::npos},
        {"ab", "aAbB", 1},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TFoldedPattern(c.Word, folding).FindIn(c.Text), c.At)
            << c.Word << " in " << c.Text;
    }
}

}  // namespace

TEST(TTextFoldingTest, JoinedLettersFoldAlikeInBothCases) {
    // A copy, because Join changes the folding and the one for the locale is shared.
    TTextFolding folding = TTextFolding::ForUserLocale();
    folding.Join(static_cast<unsigned char>(Ansi("е")[0]),
                 static_cast<unsigned char>(Ansi("ё")[0]));
    // Join was given only the lower-case pair; the capitals must follow it.
    EXPECT_EQ(folding.Folded(Ansi("ЁёЕе")), folding.Folded(Ansi("ееее")));
    EXPECT_NE(folding.Folded(Ansi("и")), folding.Folded(Ansi("й")));
}
