#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Whether `path` names a regular file; a symbolic link counts as what it points to, so a link
/// to a folder or a broken link is no file.
bool FileExists(const std::string& path);

/// The path that `fileName` names once every symbolic link of its last component is followed,
/// relative ones from the folder of the link, also to a target that does not exist (yet).
/// Returns `fileName` itself when it is no link or cannot be looked at; returns an empty
/// string for a loop of links, or a chain of more than 40.
std::string FollowLinks(const std::string& fileName);

/// The names of the files that match `mask`, a folder path and a last component with the
/// wildcards "*" (any run of characters) and "?" (any one character), such as "/data/*.VMF".
/// Letters match without regard to case. Only regular files count (a link by its target);
/// folders and hidden files (names that begin with ".") are left out. The names come back
/// sorted by their bytes, so the order is the same on every machine. A folder that does not
/// exist or cannot be read gives no names.
std::vector<std::string> FindFiles(const std::string& mask);

/// Writes the `count` bytes at `bytes` to the open descriptor `handle`, going on after a short
/// or interrupted write. Returns how many bytes went out: fewer than `count` only when a write
/// failed, and then `errno` says why.
std::size_t WriteAll(int handle, const char* bytes, std::size_t count);
