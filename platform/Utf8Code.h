#pragma once

#include <string>

/// Appends the UTF-8 form of the code point `code` (below U+110000) to `out`. A surrogate gets
/// the three bytes of its number, which are no valid UTF-8; callers that meet one decide first.
void AppendUtf8(std::string& out, char32_t code);
