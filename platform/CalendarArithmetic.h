#pragma once

#include <cmath>
#include <cstdint>

// The arithmetic of the calendar behind TDateTime, inline, as reading and writing a store file
// converts a million stamps each time. DateTime.h names what the rest of the program uses.

namespace CalendarArithmetic {

/// Fails with `EConvertError` ("Invalid argument to date decode").
[[noreturn]] void RefuseDecode();

inline constexpr std::int64_t MsPerDay = 86'400'000;

// Days from 30 December 1899 to 1 March of the year 0 of the proleptic Gregorian calendar, the
// day from which the conversions below count.
inline constexpr std::int64_t DayZeroFromMarch0 = 693'899;

inline constexpr std::int64_t FirstDay = -693'593;  // 1 January of the year 1
inline constexpr std::int64_t LastDay = 2'958'465;  // 31 December 9999

inline bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

inline int DaysInMonth(int year, int month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// The calendar is counted from 1 March, so that the leap day falls at the end of a year and
// the months from March on have the lengths of a fixed pattern of 153 days per five months.
// Years here are positive (1 to 9999), so no era arithmetic for negative years is needed.
inline std::int64_t DayNumber(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int m = month <= 2 ? month + 9 : month - 3;
    const std::int64_t dayOfYear = (153 * m + 2) / 5 + day - 1;
    const std::int64_t days = 365LL * y + y / 4 - y / 100 + y / 400 + dayOfYear;
    return days - DayZeroFromMarch0;
}

// The calendar date of a day, by Neri and Schneider's method ("Euclidean affine functions and
// their application to calendar algorithms", 2022): a few multiplications and shifts on the
// days since 1 March of the year 0, where the division of a value by a constant is a product
// and a shift. It reads a store file's stamps and writes them again a million times.
inline void CalendarDate(std::int64_t dayNumber, int& year, int& month, int& day) {
    const auto days = static_cast<std::uint32_t>(dayNumber + DayZeroFromMarch0);
    const std::uint32_t n1 = 4 * days + 3;
    const std::uint32_t century = n1 / 146'097;
    const std::uint32_t dayOfCentury = n1 % 146'097 / 4;
    const std::uint64_t p2 = std::uint64_t{2'939'745} * (4 * dayOfCentury + 3);
    const auto yearOfCentury = static_cast<std::uint32_t>(p2 >> 32);
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(p2) / 2'939'745 / 4;
    const std::uint32_t n3 = 2141 * dayOfYear + 197'913;
    const std::uint32_t computedMonth = n3 >> 16;
    // The computation's year starts on 1 March: January and February belong to the next.
    const bool early = dayOfYear >= 306;
    year = static_cast<int>(100 * century + yearOfCentury + (early ? 1 : 0));
    month = static_cast<int>(early ? computedMonth - 12 : computedMonth);
    day = static_cast<int>((n3 & 0xFFFF) / 2141 + 1);
}

// The nearest whole number, halves away from zero, as std::llround gives it, without a call
// and without a branch: a stamp of whole seconds times the milliseconds of a day lies just
// above or just below a whole number at random, so a branch on the rest would be mispredicted
// for every other note of a file that is written.
inline std::int64_t Nearest(double value) {
    const auto whole = static_cast<std::int64_t>(value);
    const double rest = value - static_cast<double>(whole);
    return whole + static_cast<std::int64_t>(rest >= 0.5) - static_cast<std::int64_t>(rest <= -0.5);
}

inline double TimeFraction(int hour, int minute, int second, int millisecond) {
    const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<double>(ms) / static_cast<double>(MsPerDay);
}

// Splits a moment into its day and its millisecond of that day.
inline void Split(double value, std::int64_t& dayNumber, std::int64_t& msOfDay) {
    // The first test keeps the rounding below within the range of its integer.
    if (!std::isfinite(value) || std::fabs(value) > 1e7) {
        RefuseDecode();
    }
    const std::int64_t ms = Nearest(value * static_cast<double>(MsPerDay));
    dayNumber = ms / MsPerDay;
    msOfDay = ms % MsPerDay;
    if (msOfDay < 0) {
        msOfDay += MsPerDay;
        --dayNumber;
    }
    if (dayNumber < FirstDay || dayNumber > LastDay) {
        RefuseDecode();
    }
}

}  // namespace CalendarArithmetic
