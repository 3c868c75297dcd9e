#pragma once

#include <string>

class TVMFolder;

/// The notes and folders below a folder, at any depth, the folder itself not counted.
struct TItemCounts {
    long long Notes = 0;
    long long Folders = 0;
};

/// Counts what `folder` holds.
TItemCounts CountItems(const TVMFolder& folder);

/// "1 note", "2 notes", "1 folder", "0 folders".
std::string Counted(long long count, const std::string& singular);
