#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

/// Whether `path` names a regular file; a symbolic link counts as what it points to, so a link
/// to a folder or a broken link is no file.
bool FileExists(const std::string& path);

/// Whether anything stands at `path`: a file, a folder, a FIFO, a device, a link to any of
/// these, or a loop of links. A link that names nothing, and a path that cannot be looked at,
/// count as nothing.
bool EntryExists(const std::string& path);

/// What an entry that is not a regular file is, for a message: "a directory", "a FIFO", "a
/// character device", "a block device", "a socket" or "a symbolic link"; empty for a regular
/// file.
std::string EntryKind(mode_t mode);

/// Opens `path` with `flags` (an access mode, maybe with O_CREAT) to read or write its bytes,
/// and keeps the descriptor only when it is a regular file, or, with `allowCharDevice`, a
/// character device such as /dev/null. The open itself never waits, as a plain open of a FIFO
/// or of some devices would, and what counts is the opened descriptor, so that an entry swapped
/// for another between a look at it and the open changes nothing. Returns the descriptor, in
/// blocking mode, with `info` filled from it. Returns -1 otherwise: with `refusal` saying what
/// the entry is when that is the reason ("a FIFO, not a regular file", "a loop of symbolic
/// links"), or empty, with `errno` set, when the system refused the open for another reason
/// (no such file, no permission).
int OpenRegularFile(const std::string& path, int flags, struct stat& info, std::string& refusal,
                    bool allowCharDevice = false);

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
