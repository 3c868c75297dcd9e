/*
 * Checks the Russian noun form that goes with a count. The cases sit around the exception to the
 * last-digit rule: 11, 12 and 14 take "объектов", so 111 differs from 101 and 112 from 122.
 */
#include "Main/ItemCountText.h"

#include <gtest/gtest.h>

TEST(ItemCountTextTest, RussianPluralFollowsTheLastTwoDigits) {
    const struct {
        int count;
        const char* text;
    } cases[] = {
        {0, "0 объектов"},
        {1, "1 объект"},
        {2, "2 объекта"},
        {4, "4 объекта"},
        {5, "5 объектов"},
        {11, "11 объектов"},
        {12, "12 объектов"},
        {14, "14 объектов"},
        {19, "19 объектов"},
        {21, "21 объект"},
        {22, "22 объекта"},
        {25, "25 объектов"},
        {101, "101 объект"},
        {111, "111 объектов"},
        {112, "112 объектов"},
        {122, "122 объекта"},
        {1000001, "1000001 объект"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemCountText(c.count).toStdString(), c.text) << c.count;
    }
}
