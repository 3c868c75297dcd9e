#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

// Stamps as ISO 8601 local date and time to the second, "1998-03-10T23:45:00": what a store file
// holds of a stamp, without a time zone, since stamps are local time.

/// Writes the 19 characters of `stamp` at `next`, rounded as the store writes stamps (to the
/// millisecond, which is then dropped); returns the end.
char* PutIsoStamp(TDateTime stamp, char* next);

/// `stamp` as ISO 8601.
std::string IsoStamp(TDateTime stamp);

/// The stamp of "YYYY-MM-DDTHH:MM:SS" (a space may stand for the "T") or of a date alone
/// "YYYY-MM-DD" (midnight); nothing for any other text or a date that does not exist.
std::optional<TDateTime> ParseIsoStamp(std::string_view text);

/// `stamp` as the window shows it, "10.03.1998 23:45".
std::string ShownStamp(TDateTime stamp);

/// `stamp` in the form of mail dates, without a zone, since stamps are local time:
/// "Mon, 01 Jan 2007 00:00:05". Joplin's importer reads it right whatever its date format.
std::string MailStamp(TDateTime stamp);

/// The stamp of a date as note programs write it: ISO 8601 with "T" or a space, with minutes
/// or seconds, a fraction of a second, and "Z" or an offset ("+03:00", "+0300", "+03"), which
/// is turned into local time; a date alone (midnight); or the mail form ("Mon, 01 Jan 2007
/// 00:00:05", with or without a zone). Nothing for any other text or a date that does not
/// exist.
std::optional<TDateTime> ParseStamp(std::string_view text);
