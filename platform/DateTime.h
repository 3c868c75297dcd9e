#pragma once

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
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second);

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
TDateFields DecodeDateTime(TDateTime value);
