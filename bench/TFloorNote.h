#pragma once

#include <cstdint>

#include "platform/DateTime.h"

struct TFloorFolder;

/// A note of the floors' trees: 32 bytes of its own, its text in a block of its own.
struct TFloorNote {
    TFloorFolder* Parent;
    TDateTime Stamp;
    const char* Text;
    std::uint64_t Length;
};

static_assert(sizeof(TFloorNote) == 32);
