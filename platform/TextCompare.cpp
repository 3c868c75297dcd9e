/*
 * Hands each comparison to the sort keys of the user's locale.
 */
#include "platform/TextCompare.h"

#include "platform/TTextSortKeys.h"

int AnsiCompareText(std::string_view a, std::string_view b) {
    return TTextSortKeys::ForUserLocale().Compare(a, b);
}
