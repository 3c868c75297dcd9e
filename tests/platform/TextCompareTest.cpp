/*
 * Runs AnsiCompareText over a table of pairs, each in both orders, and checks only the sign of the
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/TextCompare.h"

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

// Texts are Windows-1251 bytes: "\xE0\xE1\xE2" is "абв", "\xC0\xC1\xC2" is "АБВ".
TEST(TextCompareTest, ComparesWholeTextsWithoutRegardToCase) {
    struct TCase {
        std::string A, B;
        int Sign;
    };
    // Raw byte order would fail some rows: "B" is 0x42, below "a" at 0x61, yet must sort after it.
    // The explicit lengths keep the bytes behind the embedded zero.
    const TCase cases[] = {
        {"abc", "ABC", 0},
        {"abc", "abd", -1},
        {"B", "a", 1},
        {"\xE0\xE1\xE2", "\xC0\xC1\xC2", 0},
        {"\xE0", "\xE1", -1},
        {"\xDF", "\xE0", 1},
        {"ab", "abc", -1},
        {"", "a", -1},
        {"", "", 0},
        {std::string("a\0b", 3), std::string("a\0c", 3), -1},
        {"Plans\r\nmore", "plans\r\nMORE", 0},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Sign(AnsiCompareText(c.A, c.B)), c.Sign) << c.A << " / " << c.B;
        EXPECT_EQ(Sign(AnsiCompareText(c.B, c.A)), -c.Sign) << c.B << " / " << c.A;
    }
}
