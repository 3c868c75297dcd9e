#pragma once

#include <string>

// The new versions of a file that a save writes beside it before they replace it. Their names
// are hidden, so that the directory listing never takes one for a store file:
//
//     .<target name>.<process id>-<n>.tmp
//
// The process id in the name tells whether the process that made the file still runs, so that
// a later save can remove what a killed one left behind.

/// The start of every such name for `target`, with the folder: ".../.<name>.<pid>-" for the
/// running process.
std::string TempFilePrefix(const std::string& target);

/// Removes the temporary files of `target` that processes which no longer run have left, and
/// that no open file holds locked. Anything else in the folder, and any entry that cannot be
/// looked at, is left alone.
void RemoveStaleTempFiles(const std::string& target);
