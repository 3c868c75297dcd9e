#pragma once

#include <cstddef>

/// The fixed bounds within which the players work. A picture larger than the image bound is
/// scaled down to fit; a file that needs more of anything else fails with EInvalidGraphic, so a
/// damaged or hostile file can neither allocate without bound nor keep the player busy forever.
struct TMetafileLimits {
    /// The longest side of the image drawn, in pixels.
    static constexpr int MaxImageSide = 4096;
    /// The number of records played from one file.
    static constexpr size_t MaxRecords = 1'000'000;
    /// The number of slots in the object table.
    static constexpr size_t MaxObjects = 65'536;
    /// The number of points in one polygon, polyline or Bézier record.
    static constexpr size_t MaxPoints = 1'000'000;
    /// The number of polygons in one poly-polygon record.
    static constexpr size_t MaxPolygons = 65'536;
    /// The side and the area of a bitmap inside the metafile, in pixels.
    static constexpr int MaxBitmapSide = 32'768;
    static constexpr long long MaxBitmapPixels = 4096LL * 4096LL;
    /// The side of the bitmap of a pattern brush; the object table may hold many brushes, so
    /// larger patterns are kept scaled down.
    static constexpr int MaxPatternSide = 256;
    /// The number of entries in one logical palette.
    static constexpr size_t MaxPaletteEntries = 65'536;
    /// The depth of the stack of saved drawing states.
    static constexpr size_t MaxSavedStates = 1'024;
    /// The work that drawing the records of one file may cost, in TPaintBudget's units of about a
    /// nanosecond: half a second of drawing, at most about a second even under a debugger's or a
    /// fuzzer's instrumentation.
    static constexpr double MaxWork = 500'000'000;
    /// The number of rectangles of a clipping region: Qt's painter fails on regions of some
    /// hundred thousand more.
    static constexpr int MaxClipRects = 262'144;
    /// The number of characters in one text record.
    static constexpr size_t MaxTextLength = 65'536;
};
