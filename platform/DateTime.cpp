#include "platform/DateTime.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/Exception.h"

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days from 30 December 1899 to the start of the system clock's epoch, 1 January 1970.
constexpr int kEpochOffset = 25'569;

std::chrono::sys_days FirstDay() {
    return std::chrono::sys_days(std::chrono::year(1) / std::chrono::January / 1);
}

std::chrono::sys_days LastDay() {
    return std::chrono::sys_days(std::chrono::year(9999) / std::chrono::December / 31);
}

// Splits a moment into its day and its millisecond of that day.
void Split(TDateTime value, std::int64_t& dayNumber, std::int64_t& msOfDay) {
    const std::int64_t first = FirstDay().time_since_epoch().count() + kEpochOffset;
    const std::int64_t last = LastDay().time_since_epoch().count() + kEpochOffset;
    // The first test keeps the rounding below within the range of its integer.
    if (!std::isfinite(value) || std::fabs(value) > 1e7) {
        throw EConvertError("Invalid argument to date decode");
    }
    const std::int64_t ms = std::llround(value * static_cast<double>(kMsPerDay));
    dayNumber = ms / kMsPerDay;
    msOfDay = ms % kMsPerDay;
    if (msOfDay < 0) {
        msOfDay += kMsPerDay;
        --dayNumber;
    }
    if (dayNumber < first || dayNumber > last) {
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
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
        throw EConvertError("Invalid argument to date encode");
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) {
        throw EConvertError("Invalid argument to date encode");
    }
    return std::chrono::sys_days(date).time_since_epoch().count() + kEpochOffset;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999) {
        throw EConvertError("Invalid argument to time encode");
    }
    const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    std::int64_t dayNumber = 0;
    std::int64_t msOfDay = 0;
    Split(value, dayNumber, msOfDay);
    const std::chrono::year_month_day date{
        std::chrono::sys_days(std::chrono::days(dayNumber - kEpochOffset))};
    year = static_cast<int>(date.year());
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
    std::int64_t dayNumber = 0;
    std::int64_t msOfDay = 0;
    Split(value, dayNumber, msOfDay);
    millisecond = static_cast<int>(msOfDay % 1000);
    second = static_cast<int>(msOfDay / 1000 % 60);
    minute = static_cast<int>(msOfDay / 60'000 % 60);
    hour = static_cast<int>(msOfDay / 3'600'000);
}
