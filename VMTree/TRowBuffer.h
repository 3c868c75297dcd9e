#pragma once

#include <QtGlobal>

class TBitmap;

/// The one off-screen bitmap through which every tree view of the program paints its rows. It
/// is made at the first off-screen row, made anew only when a row of another size comes (or a
/// row on a screen of another device pixel ratio), and kept to the end of the program.
class TRowBuffer {
public:
    /// The buffer, `width` x `height` logical pixels at `devicePixelRatio` device pixels to one:
    /// the one there is when it has that size, else a new one. What the last row painted into
    /// it stays in a buffer that keeps its size.
    static TBitmap& Acquire(int width, int height, qreal devicePixelRatio = 1);

    /// The buffer as it is, or nullptr before the first off-screen row.
    static const TBitmap* Current();
};
