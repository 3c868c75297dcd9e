#pragma once

#include <string>
#include <vector>

/// Whether `path` names a regular file; a symbolic link counts as what it points to, so a link
/// to a folder or a broken link is no file.
bool FileExists(const std::string& path);

/// The names of the files that match `mask`, a folder path and a last component with the
/// wildcards "*" (any run of characters) and "?" (any one character), such as "/data/*.VMF".
/// Letters match without regard to case. Only regular files count (a link by its target);
/// folders and hidden files (names that begin with ".") are left out. The names come back
/// sorted by their bytes, so the order is the same on every machine. A folder that does not
/// exist or cannot be read gives no names.
std::vector<std::string> FindFiles(const std::string& mask);
