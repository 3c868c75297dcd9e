// Typing letters in a tree goes to the next row whose title begins with them.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "VMEdit/TEditorText.h"
#include "VMEdit/TTypeAhead.h"

namespace {

// The rows of the cases: titles as the store holds them.
const std::vector<std::string> Rows = [] {
    std::vector<std::string> rows;
    for (const char* title : {"Vestamoor", "alpha", "Beta", "banana", "Букварь", "бук", "abc"}) {
        rows.push_back(TEditorText::ToStore(QString::fromUtf8(title)));
    }
    return rows;
}();

struct TKey {
    const char* Typed;
    // Time of the key on a clock of the case's own. The gap to the key before decides whether the
    // letters join: in the cases 200 and 300 join, 1200 and 2000 start a new prefix.
    std::int64_t At;
    int Row;
};

struct TTypeCase {
    const char* Name;
    int Selected;
    std::vector<TKey> Keys;
};

void PrintTo(const TTypeCase& c, std::ostream* os) {
    *os << c.Name;
}

class TTypeAheadTest : public testing::TestWithParam<TTypeCase> {};

TEST_P(TTypeAheadTest, GoesToTheNextRowThatBeginsWithWhatWasTyped) {
    // One object takes all keys of a case, since a prefix builds up from one call to the next.
    TTypeAhead typeAhead;
    int selected = GetParam().Selected;
    for (const TKey& key : GetParam().Keys) {
        const int row = typeAhead.Type(QString::fromUtf8(key.Typed), key.At, selected,
                                       static_cast<int>(Rows.size()),
                                       [](int r) { return std::string_view(Rows[r]); });
        EXPECT_EQ(row, key.Row) << "typing " << key.Typed << " at " << key.At;
        // The row found is where the next search starts from; -1 is no row, so a miss leaves the
        // selection alone.
        if (row >= 0) {
            selected = row;
        }
    }
}

// Row numbers count from 0 in Rows. With Beta (2) selected, "b" then "a" make "ba" and reach
// banana (3); "n" makes "ban", which the selected banana still fits, so the row stays. A repeated
// "b" steps on instead, from 3 round to 2.
const TTypeCase Cases[] = {
    {"ALetterFindsTheNextRowAfterTheSelectedOne", 1, {{"a", 0, 6}}},
    {"CaseDoesNotCount", 0, {{"B", 0, 2}, {"b", 2000, 3}}},
    {"LettersTypedTogetherMakeOnePrefix", 0, {{"b", 0, 2}, {"a", 200, 3}, {"n", 400, 3}}},
    {"TheSameLetterAgainGoesOn", 0, {{"b", 0, 2}, {"b", 200, 3}, {"b", 400, 2}}},
    {"APauseStartsAfresh", 0, {{"b", 0, 2}, {"a", 1200, 6}}},
    {"CyrillicLettersWithoutRegardToCase", 0, {{"б", 0, 4}, {"У", 300, 4}, {"к", 600, 4}}},
    {"TheSearchGoesRoundToTheTop", 6, {{"v", 0, 0}}},
    {"NoRowForAPrefixThatNothingBeginsWith", 0, {{"z", 0, -1}}},
};

INSTANTIATE_TEST_SUITE_P(Keys, TTypeAheadTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
