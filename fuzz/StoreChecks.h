#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

class TVMFolder;
class TVestamoorFile;

// What the store's fuzz targets check after each input. A check that fails ends the process
// with a message, so that libFuzzer keeps the input and the replay under CTest fails.

/// Prints `what` and aborts.
[[noreturn]] void FuzzFail(std::string_view what);

/// Runs `read`. Returns true when it succeeds; returns false and gives the message when it
/// fails with one of the errors that damaged store bytes are documented to give ("Invalid VMF
/// file", "Stream read error", "Invalid argument to date encode" or "... time encode"). Any
/// other failure is a fault and aborts.
bool ReadsCleanly(const std::function<void()>& read, std::string& error);

/// The whole second, counted from day 0, that a store file keeps of `stamp`: the moment is
/// rounded to the millisecond and the millisecond dropped.
long long StoredSecond(TDateTime stamp);

/// One line per item at and below `folder`, in the order a reader meets them: depth, kind,
/// stored second and text. Two trees with equal lines hold the same items, field for field, as
/// far as a store file keeps them.
std::vector<std::string> StoredItems(const TVMFolder& folder);

/// Aborts, naming the first line that differs, unless `expected` and `actual` are equal.
void ExpectSameItems(const std::vector<std::string>& expected,
                     const std::vector<std::string>& actual, std::string_view what);

/// The bytes of `file` as a store file; any failure of the write aborts.
std::string StoreBytes(TVestamoorFile& file);
