#pragma once

// The exit statuses of the tool, as its manual page gives them.

/// The command did what it was asked.
inline constexpr int ExitSuccess = 0;

/// A store file (or a file to import) is damaged, or a search or a path found nothing.
inline constexpr int ExitDamaged = 1;

/// Wrong usage, or a file that cannot be opened or written.
inline constexpr int ExitUsage = 2;
