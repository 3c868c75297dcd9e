#include "vmf/IsoStamp.h"

#include <cstdio>

#include "platform/EConvertError.h"

namespace {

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
    return {text, sizeof text};
}

std::optional<TDateTime> ParseIsoStamp(std::string_view text) {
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
        return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::string ShownStamp(TDateTime stamp) {
    const TDateFields f = DecodeDateTime(stamp);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", f.day, f.month, f.year, f.hour,
                  f.minute);
    return text;
}
