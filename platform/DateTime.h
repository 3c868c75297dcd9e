#pragma once

#include <cstdint>

#include "platform/CalendarArithmetic.h"

/// A point in local time as a count of days: day 0 is 30 December 1899 at 00:00 and the time of
/// day is the fraction, so 1.5 is 31 December 1899 at 12:00. Days before day 0 continue the same
/// line: -0.25 is 29 December 1899 at 18:00, which keeps every difference a plain number of days.
using TDateTime = double;

/// The current local date and time, to the millisecond.
TDateTime Now();

/// The start of a calendar day (year 1 to 9999); fails with `EConvertError` ("Invalid argument
/// to date encode") for a date that does not exist.
TDateTime EncodeDate(int year, int month, int day);

/// A time of day as a fraction of a day; fails with `EConvertError` ("Invalid argument to time
/// encode") unless hour < 24, minute < 60, second < 60 and millisecond < 1000.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);

/// `EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0)`, to the last bit, in
/// one step: what reading a store file does a million times. The date is checked first.
inline TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second) {
    using namespace CalendarArithmetic;
    // One test for the usual case; any field out of its range goes the long way, which
    // reports the first that is wrong.
    const bool plain = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
                       minute <= 59 && second >= 0 && second <= 59;
    if (!plain) {
        const TDateTime date = EncodeDate(year, month, day);
        return date + EncodeTime(hour, minute, second, 0);
    }
    return static_cast<double>(DayNumber(year, month, day)) + TimeFraction(hour, minute, second, 0);
}

/// The calendar date of a moment, after rounding it to the nearest millisecond (so the last
/// half millisecond of a day belongs to the next day). Fails with `EConvertError` for a value
/// that is not a date of the years 1 to 9999.
void DecodeDate(TDateTime value, int& year, int& month, int& day);

/// The time of day of a moment, after the same rounding as `DecodeDate`, so that the two
/// together always name the same moment.
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

/// The calendar fields of a moment.
struct TDateFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

/// `DecodeDate` and `DecodeTime` in one step, with the same rounding and the same failure.
/// Inline, as writing a store file calls it a million times.
inline TDateFields DecodeDateTime(TDateTime value) {
    using namespace CalendarArithmetic;
    std::int64_t dayNumber = 0;
    std::int64_t msOfDay = 0;
    Split(value, dayNumber, msOfDay);
    TDateFields fields;
    CalendarDate(dayNumber, fields.year, fields.month, fields.day);
    // Below 86,400,000: 32 bits do.
    const auto ms = static_cast<std::uint32_t>(msOfDay);
    const std::uint32_t seconds = ms / 1000;
    fields.millisecond = static_cast<int>(ms % 1000);
    fields.second = static_cast<int>(seconds % 60);
    fields.minute = static_cast<int>(seconds / 60 % 60);
    fields.hour = static_cast<int>(seconds / 3600);
    return fields;
}
