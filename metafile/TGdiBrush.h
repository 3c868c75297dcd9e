#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

/// A brush as a metafile creates it: a Windows brush style with its colour, hatch or pattern.
struct TGdiBrush {
    static constexpr uint32_t kSolid = 0, kNull = 1, kHatched = 2, kPattern = 3;
    static constexpr uint32_t kDibPattern = 5, kDibPatternPt = 6;
    static constexpr uint32_t kHatchHorizontal = 0, kHatchVertical = 1, kHatchFDiagonal = 2;
    static constexpr uint32_t kHatchBDiagonal = 3, kHatchCross = 4, kHatchDiagCross = 5;

    uint32_t style = kSolid;
    QColor color = Qt::white;
    uint32_t hatch = 0;
    /// The pattern of a pattern brush; null for the other styles.
    QImage pattern;
    /// Whether the pattern is monochrome, a one-bit image whose pixels of 0 draw in the text
    /// colour and those of 1 in the background colour of the moment the brush is used.
    bool monochrome = false;
};
