#pragma once

#include <QRect>

#include "toolkit/TPoint.h"

/// A rectangle in pixels that holds the columns Left to Right - 1 and the rows Top to Bottom - 1:
/// its right and bottom edges are not part of it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

    /// True when `p` is one of the rectangle's pixels.
    constexpr bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }

    /// The same pixels as a QRect (which counts width and height instead of the far edges).
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect FromQRect(const QRect& r) {
        return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }

    friend constexpr bool operator==(const TRect& a, const TRect& b) = default;
};
