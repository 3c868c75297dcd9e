#pragma once

#include <QString>

#include <string_view>

/// The UTF-16 unit of a Windows-1251 byte, from the code page's table in TCodePage (U+0098 for
/// the one byte the code page leaves out, as Windows decodes it).
char16_t Windows1251Unit(unsigned char byte);

/// Decodes Windows-1251 bytes into `into`, reusing its memory.
void DecodeWindows1251(std::string_view text, QString& into);
