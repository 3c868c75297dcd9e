#pragma once

#include <string_view>

// The fixed texts of the store root and its special folders, as Windows-1251 bytes. Other parts
// of the program find the special folders by these titles.

/// "Vestamoor", the title of the store root.
inline constexpr std::string_view RootTitle = "Vestamoor";

/// "Результат поиска", the search result folder.
inline constexpr std::string_view SearchResultTitle =
    "\xd0\xe5\xe7\xf3\xeb\xfc\xf2\xe0\xf2\x20\xef\xee\xe8\xf1\xea\xe0";

/// "Принтер", the printer folder.
inline constexpr std::string_view PrinterTitle = "\xcf\xf0\xe8\xed\xf2\xe5\xf0";

/// "Clipboard", the clipboard folder.
inline constexpr std::string_view ClipboardTitle = "Clipboard";

/// "Удаленные", the trash.
inline constexpr std::string_view TrashTitle = "\xd3\xe4\xe0\xeb\xe5\xed\xed\xfb\xe5";

/// "Этот объект заготовлен для следующих версий программы": the line below the titles of the
/// printer and clipboard folders.
inline constexpr std::string_view ReservedLine =
    "\xdd\xf2\xee\xf2\x20\xee\xe1\xfa\xe5\xea\xf2\x20\xe7\xe0\xe3\xee\xf2\xee\xe2\xeb\xe5\xed"
    "\x20\xe4\xeb\xff\x20\xf1\xeb\xe5\xe4\xf3\xfe\xf9\xe8\xf5\x20\xe2\xe5\xf0\xf1\xe8\xe9\x20"
    "\xef\xf0\xee\xe3\xf0\xe0\xec\xec\xfb";
