#include "Main/StampText.h"

#include <gtest/gtest.h>

TEST(StampTextTest, DateThenTwoSpacesThenHoursAndMinutes) {
    const QString sep = TimeSeparator();
    const struct {
        TDateTime stamp;
        const char* date;
        const char* hours;
        const char* minutes;
    } cases[] = {
        {EncodeDate(1998, 3, 10) + EncodeTime(23, 45, 0, 0), "10.03.1998", "23", "45"},
        // Seconds never round the minutes up.
        {EncodeDate(2026, 1, 2) + EncodeTime(7, 5, 59, 999), "02.01.2026", "07", "05"},
        {EncodeDate(1, 1, 1), "01.01.0001", "00", "00"},
        // The last half millisecond of a day already belongs to the next one.
        {EncodeDate(1998, 12, 31) + EncodeTime(23, 59, 59, 999) + 0.6 / 86400000.0, "01.01.1999",
         "00", "00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StampText(c.stamp),
                  QString::fromLatin1(c.date) + "  " + c.hours + sep + c.minutes);
    }
}
