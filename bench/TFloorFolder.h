#pragma once

#include <cstdint>

#include "bench/TFloorNote.h"

/// A folder of the floors' trees: its own note part and its two lists, each a block of
/// pointers as long as the count its record gave.
struct TFloorFolder {
    TFloorNote Own;
    TFloorNote** Notes;
    TFloorFolder** Folders;
    std::uint32_t NoteCount;
    std::uint32_t FolderCount;
};
