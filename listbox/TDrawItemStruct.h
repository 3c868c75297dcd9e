#pragma once

#include <cstdint>

#include "toolkit/TRect.h"

class QPainter;

/// What a draw request asks for.
enum TOwnerDrawAction : std::uint32_t { odaDrawEntire = 1, odaSelect = 2, odaFocus = 4 };

/// One draw request of the list: the row to paint (-1 for the focus of an empty list), the
/// action, the row's state bits (TOwnerDrawState), the surface to paint on and the row's
/// rectangle in that surface's coordinates.
struct TDrawItemStruct {
    int ItemID = -1;
    std::uint32_t ItemAction = odaDrawEntire;
    std::uint32_t ItemState = 0;
    QPainter* DC = nullptr;
    TRect Rect;
    std::uintptr_t ItemData = 0;
};
