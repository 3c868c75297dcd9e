#pragma once

#include <QString>
#include <string_view>

/// The program keeps texts as Windows-1251 bytes, the code page of its store files; this turns
/// one into the Unicode that the screen shows, whatever character set a font names. CR LF line
/// ends become plain line breaks.
QString AnsiToQString(std::string_view text);
