#include "platform/DateTime.h"

#include <time.h>

#include <cmath>
#include <cstdint>

#include "platform/Exception.h"

namespace {

constexpr std::int64_t MsPerDay = 86'400'000;

// Days from 30 December 1899 to 1 March of the year 0 of the proleptic Gregorian calendar, the
// day from which the conversions below count.
constexpr std::int64_t DayZeroFromMarch0 = 693'899;

constexpr std::int64_t FirstDay = -693'593;  // 1 January of the year 1
constexpr std::int64_t LastDay = 2'958'465;  // 31 December 9999

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

// The calendar is counted from 1 March, so that the leap day falls at the end of a year and
// the months from March on have the lengths of a fixed pattern of 153 days per five months.
// Years here are positive (1 to 9999), so no era arithmetic for negative years is needed.
std::int64_t DayNumber(int year, int month, int day) {
    const int y = month <= 2 ? year - 1 : year;
    const int m = month <= 2 ? month + 9 : month - 3;
    const std::int64_t dayOfYear = (153 * m + 2) / 5 + day - 1;
    const std::int64_t days = 365LL * y + y / 4 - y / 100 + y / 400 + dayOfYear;
    return days - DayZeroFromMarch0;
}

void CalendarDate(std::int64_t dayNumber, int& year, int& month, int& day) {
    const std::int64_t days = dayNumber + DayZeroFromMarch0;
    const std::int64_t era = days / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t m = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * m + 2) / 5 + 1);
    month = static_cast<int>(m < 10 ? m + 3 : m - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Splits a moment into its day and its millisecond of that day.
void Split(TDateTime value, std::int64_t& dayNumber, std::int64_t& msOfDay) {
    // The first test keeps the rounding below within the range of its integer.
    if (!std::isfinite(value) || std::fabs(value) > 1e7) {
        throw EConvertError("Invalid argument to date decode");
    }
    const std::int64_t ms = std::llround(value * static_cast<double>(MsPerDay));
    dayNumber = ms / MsPerDay;
    msOfDay = ms % MsPerDay;
    if (msOfDay < 0) {
        msOfDay += MsPerDay;
        --dayNumber;
    }
    if (dayNumber < FirstDay || dayNumber > LastDay) {
        throw EConvertError("Invalid argument to date decode");
    }
}

}  // namespace

TDateTime Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // A leap second is counted as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, second,
                      static_cast<int>(now.tv_nsec / 1'000'000));
}

TDateTime EncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        throw EConvertError("Invalid argument to date encode");
    }
    return static_cast<double>(DayNumber(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999) {
        throw EConvertError("Invalid argument to time encode");
    }
    const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<double>(ms) / static_cast<double>(MsPerDay);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    const TDateFields fields = DecodeDateTime(value);
    year = fields.year;
    month = fields.month;
    day = fields.day;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
    const TDateFields fields = DecodeDateTime(value);
    hour = fields.hour;
    minute = fields.minute;
    second = fields.second;
    millisecond = fields.millisecond;
}

TDateFields DecodeDateTime(TDateTime value) {
    std::int64_t dayNumber = 0;
    std::int64_t msOfDay = 0;
    Split(value, dayNumber, msOfDay);
    TDateFields fields;
    CalendarDate(dayNumber, fields.year, fields.month, fields.day);
    fields.millisecond = static_cast<int>(msOfDay % 1000);
    fields.second = static_cast<int>(msOfDay / 1000 % 60);
    fields.minute = static_cast<int>(msOfDay / 60'000 % 60);
    fields.hour = static_cast<int>(msOfDay / 3'600'000);
    return fields;
}
