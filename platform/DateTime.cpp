#include "platform/DateTime.h"

#include <time.h>

#include <cmath>
#include <cstdint>

#include "platform/EConvertError.h"

using namespace CalendarArithmetic;

void CalendarArithmetic::RefuseDecode() {
    throw EConvertError("Invalid argument to date decode");
}

TDateTime Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The local date and time of a second are kept for the next call in the same second: a
    // command that stamps many items (a folder of 100,000 notes copied) would otherwise spend
    // most of its time in the time zone's rules, which localtime_r walks under a lock. Within
    // one second only the milliseconds change; a change of the zone's offset falls on a second.
    thread_local time_t cachedSecond = -1;
    thread_local tm local{};
    if (now.tv_sec != cachedSecond) {
        ::localtime_r(&now.tv_sec, &local);
        cachedSecond = now.tv_sec;
    }
    // A leap second is counted as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, second,
                      static_cast<int>(now.tv_nsec / 1'000'000));
}

TDateTime EncodeDate(int year, int month, int day) {
    // The month is tested before DaysInMonth uses it as an array index.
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
    // 18:00 is 64,800,000 of 86,400,000 milliseconds, or 0.75.
    return TimeFraction(hour, minute, second, millisecond);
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
