#pragma once

/// A point in pixels, origin at the top left.
struct TPoint {
    int X = 0;
    int Y = 0;

    friend constexpr bool operator==(TPoint a, TPoint b) = default;
};
