#pragma once

#include <cstdint>

/// Whether a control has a border.
enum TBorderStyle : std::uint8_t { bsNone = 0, bsSingle = 1 };
