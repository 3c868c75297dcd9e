/*
 * Turns stamps into text and back. Writing splits a stamp into fields with DecodeDateTime and lays
 * out the digits; MailStamp builds on the ISO text. Reading comes in two kinds: ParseIsoStamp
 * looks at fixed positions, while ParseStamp moves a TCursor over freer forms and collects what it
 * finds in TFields. For a local stamp the ranges are judged by EncodeDate and EncodeTime, whose
 * EConvertError becomes an empty result. A stamp with a zone first goes through UTC to local time.
 */
#include "vmf/IsoStamp.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/EConvertError.h"

namespace {

// Fills the places from the last to the first, so a short number gets leading zeros: 7 in two
// digits is "07". No terminating zero is written; the returned end is where the next piece goes.
char* PutDigits(int value, int digits, char* next) {
    for (int i = digits - 1; i >= 0; --i) {
        next[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return next + digits;
}

// The number of `digits` digits at `at`, or -1.
int Digits(std::string_view text, std::size_t at, int digits) {
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        // There is no bounds check here: the caller must know that the digits lie inside the text,
        // as ParseIsoStamp does from the length and TCursor::Number from its own test.
        const char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

char* PutIsoStamp(TDateTime stamp, char* next) {
    const TDateFields f = DecodeDateTime(stamp);
    next = PutDigits(f.year, 4, next);
    *next++ = '-';
    next = PutDigits(f.month, 2, next);
    *next++ = '-';
    next = PutDigits(f.day, 2, next);
    *next++ = 'T';
    next = PutDigits(f.hour, 2, next);
    *next++ = ':';
    next = PutDigits(f.minute, 2, next);
    *next++ = ':';
    return PutDigits(f.second, 2, next);
}

std::string IsoStamp(TDateTime stamp) {
    char text[19];
    PutIsoStamp(stamp, text);
    // The buffer has no terminating zero, so the length must be given.
    return {text, sizeof text};
}

std::optional<TDateTime> ParseIsoStamp(std::string_view text) {
    // The length is tested first because the fixed indexes below are valid for these two lengths
    // alone.
    if (text.size() != 10 && text.size() != 19) {
        return std::nullopt;
    }
    if (text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (text.size() == 19) {
        if ((text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':') {
            return std::nullopt;
        }
        hour = Digits(text, 11, 2);
        minute = Digits(text, 14, 2);
        second = Digits(text, 17, 2);
    }
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) {
        return std::nullopt;
    }
    try {
        // A month of 13 has passed the checks so far, which look at digits and separators; the
        // refusal comes as an exception from here.
        return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::string ShownStamp(TDateTime stamp) {
    const TDateFields f = DecodeDateTime(stamp);
    char text[32];
    // The seconds are cut off, not rounded: 23:45:59 shows as 23:45.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", f.day, f.month, f.year, f.hour,
                  f.minute);
    return text;
}

namespace {

constexpr const char* Weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The day of the week of a date of the Gregorian calendar, 0 for Sunday.
int Weekday(int year, int month, int day) {
    static constexpr int Offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day shifts just the dates
    // after it. For 1 January 2007 the year becomes 2006, the sum is 2006 + 501 - 20 + 5 + 0 + 1 =
    // 2493, and 2493 % 7 = 1, Monday.
    if (month < 3) {
        --year;
    }
    return (year + year / 4 - year / 100 + year / 400 + Offsets[month - 1] + day) % 7;
}

// Reads the text piece by piece.
struct TCursor {
    std::string_view Text;
    std::size_t At = 0;

    bool Done() const { return At >= Text.size(); }
    // The zero character at the end lets Take and the loops stop there without a test of their
    // own.
    char Peek() const { return Done() ? '\0' : Text[At]; }
    bool Take(char c) {
        if (Peek() != c) {
            return false;
        }
        ++At;
        return true;
    }
    // A number of exactly `digits` digits, or -1.
    int Number(int digits) {
        if (At + static_cast<std::size_t>(digits) > Text.size()) {
            return -1;
        }
        const int value = Digits(Text, At, digits);
        // On failure the cursor stays where it was, so a caller can try again with another width.
        if (value >= 0) {
            At += static_cast<std::size_t>(digits);
        }
        return value;
    }
    void SkipSpaces() {
        while (Peek() == ' ') {
            ++At;
        }
    }
};

struct TFields {
    // A date part of -1 is one not read yet, which ReadMail relies on for the month. The time
    // parts start at 0, so whatever the text leaves out counts as zero.
    int Year = -1;
    int Month = -1;
    int Day = -1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
    bool Zoned = false;
    int OffsetMinutes = 0;
};

// A time "HH:MM", "HH:MM:SS" or with a fraction.
bool ReadTime(TCursor& in, TFields& f) {
    f.Hour = in.Number(2);
    if (f.Hour < 0 || !in.Take(':') || (f.Minute = in.Number(2)) < 0) {
        return false;
    }
    // Seconds may be left out, but once a colon is taken two digits must follow.
    if (in.Take(':') && (f.Second = in.Number(2)) < 0) {
        return false;
    }
    if (in.Take('.') || in.Take(',')) {
        // The first digit counts hundreds of milliseconds, the next tens, then ones: ".25" gives
        // 200 + 50 = 250. From the fourth digit on the scale is 0, so longer fractions are cut to
        // the millisecond.
        int scale = 100;
        if (!(in.Peek() >= '0' && in.Peek() <= '9')) {
            return false;
        }
        while (in.Peek() >= '0' && in.Peek() <= '9') {
            f.Millisecond += (in.Text[in.At++] - '0') * scale;
            scale /= 10;
        }
    }
    return true;
}

// "Z", "UTC", "GMT", "+03:00", "+0300" or "+03"; nothing at all is local time.
bool ReadZone(TCursor& in, TFields& f) {
    in.SkipSpaces();
    if (in.Done()) {
        return true;
    }
    const std::string_view rest = in.Text.substr(in.At);
    // The whole rest is compared, so a zone name with more text behind it is refused.
    if (rest == "Z" || rest == "UTC" || rest == "GMT") {
        f.Zoned = true;
        in.At = in.Text.size();
        return true;
    }
    const char sign = in.Peek();
    if (sign != '+' && sign != '-') {
        return false;
    }
    ++in.At;
    const int hours = in.Number(2);
    int minutes = 0;
    if (hours < 0) {
        return false;
    }
    if (!in.Done()) {
        in.Take(':');
        if ((minutes = in.Number(2)) < 0) {
            return false;
        }
    }
    f.Zoned = true;
    // The sign covers hours and minutes together: "-03:30" is -(3 * 60 + 30) = -210.
    f.OffsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    return in.Done();
}

bool ReadIso(TCursor& in, TFields& f) {
    f.Year = in.Number(4);
    if (f.Year < 0 || !in.Take('-') || (f.Month = in.Number(2)) < 0 || !in.Take('-') ||
        (f.Day = in.Number(2)) < 0) {
        return false;
    }
    if (in.Done()) {
        return true;
    }
    if (!in.Take('T') && !in.Take('t') && !in.Take(' ')) {
        return false;
    }
    in.SkipSpaces();
    return ReadTime(in, f) && ReadZone(in, f);
}

bool ReadMail(TCursor& in, TFields& f) {
    // The weekday is only a convenience for readers.
    const std::size_t comma = in.Text.find(',');
    // A comma at index 9 still leaves room for "Wednesday". The weekday is skipped unread, so a
    // wrong one does not matter.
    if (comma != std::string_view::npos && comma <= 9) {
        in.At = comma + 1;
    }
    in.SkipSpaces();
    f.Day = in.Number(2);
    // In "1 Jan" the two-digit read fails on the space without moving the cursor, so the one-digit
    // read starts at the same place.
    if (f.Day < 0) {
        if ((f.Day = in.Number(1)) < 0) {
            return false;
        }
    }
    in.SkipSpaces();
    for (int month = 0; month < 12; ++month) {
        // The month must be spelled with this very case. Near the end of the text substr gives a
        // shorter piece, which matches none.
        if (in.Text.substr(in.At, 3) == Months[month]) {
            f.Month = month + 1;
        }
    }
    if (f.Month < 0) {
        return false;
    }
    in.At += 3;
    in.SkipSpaces();
    f.Year = in.Number(4);
    in.SkipSpaces();
    return f.Year >= 0 && ReadTime(in, f) && ReadZone(in, f);
}

}  // namespace

std::string MailStamp(TDateTime stamp) {
    // The fields the store would write, so that the second is the one a store file holds.
    const std::string iso = IsoStamp(stamp);
    const int year = Digits(iso, 0, 4);
    const int month = Digits(iso, 5, 2);
    const int day = Digits(iso, 8, 2);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %s", Weekdays[Weekday(year, month, day)],
                  day, Months[month - 1], year, iso.substr(11).c_str());
    return text;
}

std::optional<TDateTime> ParseStamp(std::string_view text) {
    TFields f;
    TCursor in{text};
    // A dash after a four-digit year tells the ISO form; in "Mon, 01 Jan 2007" a space stands
    // there.
    const bool iso = text.size() > 4 && text[4] == '-';
    const bool read = iso ? ReadIso(in, f) && in.Done() : ReadMail(in, f) && in.Done();
    if (!read) {
        return std::nullopt;
    }
    if (f.Zoned) {
        // The instant the zone names, as the local time the store keeps.
        std::tm utc{};
        utc.tm_year = f.Year - 1900;
        utc.tm_mon = f.Month - 1;
        utc.tm_mday = f.Day;
        utc.tm_hour = f.Hour;
        utc.tm_min = f.Minute;
        utc.tm_sec = f.Second;
        // These checks must come before timegm, which would not fail but carry over: 10:75 would
        // become 11:15.
        if (f.Month < 1 || f.Month > 12 || f.Day < 1 || f.Day > 31 || f.Hour > 23 ||
            f.Minute > 59 || f.Second > 59) {
            return std::nullopt;
        }
        // An offset ahead of UTC is subtracted: 00:00:05 on 1 January 2007 at "+03:00" has 180
        // minutes, so the instant is 21:00:05 UTC on 31 December 2006.
        const std::time_t instant = ::timegm(&utc) - static_cast<std::time_t>(f.OffsetMinutes) * 60;
        std::tm local{};
        if (::localtime_r(&instant, &local) == nullptr) {
            return std::nullopt;
        }
        f.Year = local.tm_year + 1900;
        f.Month = local.tm_mon + 1;
        f.Day = local.tm_mday;
        f.Hour = local.tm_hour;
        f.Minute = local.tm_min;
        // localtime_r may give second 60 for a leap second on systems that count them; it is held
        // at 59.
        f.Second = std::min(local.tm_sec, 59);
    }
    try {
        return EncodeDate(f.Year, f.Month, f.Day) +
               EncodeTime(f.Hour, f.Minute, f.Second, f.Millisecond);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}
