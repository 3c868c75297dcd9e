#pragma once

#include <cstdint>

#include "toolkit/TSet.h"

/// The states of a row handed to row painting, one bit each in this order (bit 0 is
/// odSelected), as the list's draw requests carry them.
enum TOwnerDrawFlag : std::uint8_t { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawFlag>;
