/*
 * Checks the conversion between calendar fields and a day number held in a double, where day 0 is
 * 1899-12-30 and the fraction is the part of the day gone by. Tables of edge cases come first;
 * longer loops then compare the results with std::llround and the std::chrono calendar. Encoded
 * values are compared for exact equality, since stored day numbers must not drift by even one bit.
 * The long decoding loops count every mismatch but print just the first four, so a systematic
 * error stays readable.
 */
#include <time.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "platform/DateTime.h"
#include "platform/EConvertError.h"

TEST(DateTimeTest, DaysCountFromTheEndOf1899) {
    struct TCase {
        int Year, Month, Day;
        double Days;
    };
    // 1900 has no leap day, so 1900-03-01 is day 61: 2 for January 1, plus 31 and 28. The last two
    // rows are the first and last days that can be encoded.
    const TCase cases[] = {
        {1899, 12, 30, 0},    {1899, 12, 31, 1},    {1900, 3, 1, 61},   {1899, 12, 29, -1},
        {1998, 3, 10, 35864}, {2000, 2, 29, 36585}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Days) << c.Year << "-" << c.Month;
        int y = 0, m = 0, d = 0;
        // The added quarter day must not change the date. For day -1 the value is -0.75, which
        // still belongs to December 29: the day is found by rounding down, while cutting towards
        // zero would give day 0.
        DecodeDate(c.Days + 0.25, y, m, d);
        // Year, month and day are folded into one number, such as 20000229, so one comparison
        // covers all three.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.Year * 10000 + c.Month * 100 + c.Day);
    }
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
}

TEST(DateTimeTest, DatesAndTimesThatDoNotExistAreRefused) {
    // Each row breaks one limit. 1900 and 2001 are not leap years, and years 0 and 10000 lie just
    // outside the range 1 to 9999.
    const int dates[][3] = {{1998, 0, 1}, {1998, 13, 1}, {1998, 4, 31}, {1900, 2, 29},
                            {1998, 1, 0}, {0, 1, 1},     {10000, 1, 1}, {2001, 2, 29}};
    for (const auto& d : dates) {
        try {
            EncodeDate(d[0], d[1], d[2]);
            ADD_FAILURE() << d[0] << "-" << d[1] << "-" << d[2] << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
    // Each field is tried one past its largest value, so neither 24:00 nor a leap second is
    // accepted; the last row tries a negative hour.
    const int times[][4] = {
        {24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto& t : times) {
        try {
            EncodeTime(t[0], t[1], t[2], t[3]);
            ADD_FAILURE() << t[0] << ":" << t[1] << ":" << t[2] << "." << t[3] << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to time encode");
        }
    }
}

// Decoding rounds to the millisecond once, for the date and the time alike, so the two always
// name the same moment, also in the last half millisecond of a day.
TEST(DateTimeTest, DecodingRoundsToTheMillisecond) {
    struct TCase {
        double Value;
        int Year, Month, Day, Hour, Minute, Second, Ms;
    };
    const double dec31 = EncodeDate(1998, 12, 31);
    // In the first row 0.6 ms past 23:59:59.999 rounds up to a full 86,400,000 ms, which must
    // carry into the next day and year; 0.4 ms stays in the old year. In the last row -0.25 is day
    // -1 plus 0.75 of a day, hence 18:00 on December 29.
    const TCase cases[] = {
        {dec31 + EncodeTime(23, 59, 59, 999) + 0.6 / 86'400'000, 1999, 1, 1, 0, 0, 0, 0},
        {dec31 + EncodeTime(23, 59, 59, 999) + 0.4 / 86'400'000, 1998, 12, 31, 23, 59, 59, 999},
        {dec31 + EncodeTime(10, 0, 0, 700), 1998, 12, 31, 10, 0, 0, 700},
        {-0.25, 1899, 12, 29, 18, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        DecodeDate(c.Value, y, mo, d);
        DecodeTime(c.Value, h, mi, s, ms);
        // Both moments are joined into text so that a failure prints them whole, and a date and
        // time that disagree show up together.
        EXPECT_EQ(
            (std::to_string(y) + "-" + std::to_string(mo) + "-" + std::to_string(d) + " " +
             std::to_string(h) + ":" + std::to_string(mi) + ":" + std::to_string(s) + "." +
             std::to_string(ms)),
            (std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" + std::to_string(c.Day) +
             " " + std::to_string(c.Hour) + ":" + std::to_string(c.Minute) + ":" +
             std::to_string(c.Second) + "." + std::to_string(c.Ms)));
    }
}

// The millisecond of a moment is the nearest one, halves away from zero, as std::llround
// rounds: checked on moments just either side of a whole or a half millisecond, before and
// after day 0, where a rounding that goes the wrong way shows in the millisecond field.
TEST(DateTimeTest, DecodingRoundsLikeTheStandardLibrary) {
    // The fixed seed repeats the same moments on each run, so a failure can be reproduced.
    std::mt19937_64 random(17);
    // The range stays inside the calendar's limits of -693,593 and 2,958,465 days, so no decode
    // here may throw.
    std::uniform_int_distribution<std::int64_t> anyMs(-600'000LL * 86'400'000,
                                                      2'900'000LL * 86'400'000);
    const double offsets[] = {0.0, 0.4999, 0.5, 0.5001, -0.4999, -0.5, -0.5001, 1e-7, -1e-7};
    int wrong = 0;
    for (int i = 0; i < 20'000; ++i) {
        const std::int64_t ms = anyMs(random);
        for (const double offset : offsets) {
            const double value = (static_cast<double>(ms) + offset) / 86'400'000;
            // The expectation comes from value, not from ms and offset, because the sum is already
            // rounded. Near day 2,900,000 a double counting milliseconds moves in steps of 1/32,
            // so an offset of 0.4999 turns into 0.5 there.
            std::int64_t expected = std::llround(value * 86'400'000) % 86'400'000;
            // The remainder keeps the sign of the value: -0.25 days gives -21,600,000, and adding
            // a day makes it 64,800,000, which is 18:00.
            if (expected < 0) {
                expected += 86'400'000;
            }
            const TDateFields f = DecodeDateTime(value);
            const std::int64_t got =
                ((std::int64_t{f.hour} * 60 + f.minute) * 60 + f.second) * 1000 + f.millisecond;
            // The counter goes up only on a mismatch, because && skips the increment when the
            // values agree.
            if (got != expected && ++wrong < 5) {
                ADD_FAILURE() << "value " << value << ": " << got << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(DateTimeTest, ValuesOutsideTheCalendarCannotBeDecoded) {
    // NaN compares false with every limit, so a check that only looks for too small or too large
    // would let it pass. The two finite numbers near the limits are one day before year 1 and one
    // day after year 9999, and 1e300 fits no integer type.
    for (const double value : {double(NAN), double(INFINITY), -693594.0, 2958466.0, 1e300}) {
        int y = 0, m = 0, d = 0;
        EXPECT_THROW(DecodeDate(value, y, m, d), EConvertError) << value;
    }
}

TEST(DateTimeTest, NowIsTheLocalTimeWithMilliseconds) {
    // The clock is read before Now(), so the whole second in expected cannot be later than now.
    // The difference may reach almost one second from the cut fraction, plus the time the calls
    // take, hence the limit of two seconds below.
    const time_t before = ::time(nullptr);
    const TDateTime now = Now();
    tm local{};
    ::localtime_r(&before, &local);
    const TDateTime expected = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
                               EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, 0);
    EXPECT_GE(now, expected);
    EXPECT_LT(now - expected, 2.0 / 86400);
    // Two readings a few milliseconds apart differ: the clock is not cut to the second.
    const TDateTime first = Now();
    TDateTime later = first;
    // Spins until the reading changes. A clock cut to the second would also end the loop, but with
    // a jump of 1/86400, which the limit of half a second then catches.
    while (later == first) {
        later = Now();
    }
    EXPECT_LT(later - first, 0.5 / 86400);
}

// Every day of the calendar, against the standard library's calendar: the day's number, and
// the date and time read back from a moment in it.
TEST(DateTimeTest, EveryDayOfTheCalendarAgreesWithTheStandardCalendar) {
    using namespace std::chrono;
    const sys_days dayZero = sys_days(year(1899) / December / 30);
    int wrong = 0;
    // Walks 3,652,059 days, from day -693,593 to day 2,958,465.
    for (sys_days d = sys_days(year(1) / January / 1); d <= sys_days(year(9999) / December / 31);
         d += days(1)) {
        const year_month_day date(d);
        const int y = static_cast<int>(date.year());
        const int m = static_cast<int>(static_cast<unsigned>(date.month()));
        const int dd = static_cast<int>(static_cast<unsigned>(date.day()));
        const double number = (d - dayZero).count();
        // The time is added, not subtracted, before day 0 as well: noon on day -1 is -0.5.
        const TDateFields fields = DecodeDateTime(number + EncodeTime(13, 14, 15, 16));
        const bool agrees = EncodeDate(y, m, dd) == number && fields.year == y &&
                            fields.month == m && fields.day == dd && fields.hour == 13 &&
                            fields.minute == 14 && fields.second == 15 && fields.millisecond == 16;
        if (!agrees && ++wrong < 5) {
            ADD_FAILURE() << y << "-" << m << "-" << dd;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Reading a stamp encodes its date and time in one step, which must give the same moment to
// the last bit as the two steps, and fail as they fail, the date first.
TEST(DateTimeTest, EncodingDateAndTimeTogetherIsTheSumOfBoth) {
    struct TCase {
        int Year, Month, Day, Hour, Minute, Second;
        const char* Error;
    };
    // A null Error marks a row that must encode. The row with month 13 and hour 24 is wrong in
    // both parts and settles which message wins.
    const TCase cases[] = {
        {2024, 2, 29, 23, 59, 59, nullptr},
        {1, 1, 1, 0, 0, 0, nullptr},
        {9999, 12, 31, 23, 59, 59, nullptr},
        {1899, 12, 30, 12, 0, 1, nullptr},
        {2000, 1, 31, 7, 5, 3, nullptr},
        {1999, 2, 29, 0, 0, 0, "Invalid argument to date encode"},
        {2001, 4, 31, 0, 0, 0, "Invalid argument to date encode"},
        {2001, 4, 30, 24, 0, 0, "Invalid argument to time encode"},
        {2001, 4, 30, 0, 0, 60, "Invalid argument to time encode"},
        {2001, 13, 1, 24, 0, 0, "Invalid argument to date encode"},
        {0, 1, 1, 0, 0, 0, "Invalid argument to date encode"},
    };
    for (const TCase& c : cases) {
        if (c.Error == nullptr) {
            EXPECT_EQ(
                EncodeDateTime(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second),
                EncodeDate(c.Year, c.Month, c.Day) + EncodeTime(c.Hour, c.Minute, c.Second, 0))
                << c.Year << "-" << c.Month << "-" << c.Day;
            continue;
        }
        try {
            EncodeDateTime(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second);
            ADD_FAILURE() << c.Year << "-" << c.Month << "-" << c.Day << " was accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), c.Error);
        }
    }
    // Every second of a day, in two years.
    for (const int year : {1998, 2024}) {
        for (int second = 0; second < 86'400; ++second) {
            // Splits the second of the day into fields: 86,399 gives 23, 59 and 59.
            const int h = second / 3600;
            const int m = second / 60 % 60;
            const int s = second % 60;
            // ASSERT ends the test at the first difference; otherwise one rounding error could
            // print up to 172,800 failures.
            ASSERT_EQ(EncodeDateTime(year, 7, 14, h, m, s),
                      EncodeDate(year, 7, 14) + EncodeTime(h, m, s, 0));
        }
    }
}
