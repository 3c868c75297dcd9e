#pragma once

#include <string_view>

/// Compares two Windows-1251 texts over their whole lengths (zero bytes included), without
/// regard to case, in the collation order of the user's locale. The locale is the one in force
/// at the first comparison. Returns a negative number when `a` comes first, 0 when the two are
/// equal under this comparison, and a positive number when `b` comes first.
int AnsiCompareText(std::string_view a, std::string_view b);
