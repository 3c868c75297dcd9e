/*
 * Checks that a text matches only when every word is found somewhere in it, also inside a longer
 * word, and that the reported position is that of the first word given. The tables are UTF-8 and
 * are converted to windows-1251 before they reach the matcher, so each letter is one byte and
 * positions count letters.
 */
#include "VM/TWordMatcher.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include <string>
#include <vector>

#include "VM/EVMSearchError.h"

namespace {

std::string Ansi(const char* utf8) {
    QStringEncoder encoder("windows-1251");
    return QByteArray(encoder.encode(QString::fromUtf8(utf8))).toStdString();
}

// The rule the tool's find and the window's search share.
TEST(TWordMatcherTest, EveryWordMatchesWithoutRegardToCaseAndWithEAndYoAlike) {
    struct TCase {
        std::vector<const char*> Words;
        const char* Text;
        std::size_t At;  // where the first word stands, npos for no match
    };
    constexpr std::size_t None = std::string_view::npos;
    // In "ёлка и ель" the first listed word "ель" starts at 7, although "ёлка" stands earlier. The
    // last two rows show what stays distinct: Cyrillic and Latin "а", and "и" and "й".
    const TCase cases[] = {
        {{"отчет"}, "Сдан отчёт за май", 5},
        {{"отчёт"}, "Сдан отчет за май", 5},
        {{"ОТЧЕТ"}, "сдан ОТЧЁТ", 5},
        {{"ёлка"}, "ЕЛКА", 0},
        {{"Ёж"}, "ежик", 0},
        {{"ель", "ёлка"}, "ёлка и ель", 7},
        {{"ель", "сосна"}, "ёлка и ель", None},
        {{"работ"}, "Работа", 0},
        {{"а"}, "a latin letter", None},
        {{"и"}, "й", None},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> words;
        for (const char* word : c.Words) {
            words.push_back(Ansi(word));
        }
        const TWordMatcher matcher(words);
        EXPECT_EQ(matcher.Find(Ansi(c.Text)), c.At) << c.Words.front() << " in " << c.Text;
        EXPECT_EQ(matcher.Matches(Ansi(c.Text)), c.At != None) << c.Text;
    }
}

TEST(TWordMatcherTest, AnEmptyWordIsRefused) {
    // The constructor throws for an empty list as well as for one empty word among others.
    EXPECT_THROW(TWordMatcher({}), EVMSearchError);
    EXPECT_THROW(TWordMatcher({"a", ""}), EVMSearchError);
}

}  // namespace
