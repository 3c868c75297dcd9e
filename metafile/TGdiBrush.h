#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>

/// A brush as a metafile creates it: a Windows brush style with its colour, hatch or pattern.
struct TGdiBrush {
    static constexpr uint32_t Solid = 0, Null = 1, Hatched = 2, Pattern = 3;
    static constexpr uint32_t DibPattern = 5, DibPatternPt = 6;
    static constexpr uint32_t HatchHorizontal = 0, HatchVertical = 1, HatchFDiagonal = 2;
    static constexpr uint32_t HatchBDiagonal = 3, HatchCross = 4, HatchDiagCross = 5;

    uint32_t Style = Solid;
    QColor Color = Qt::white;
    uint32_t Hatch = 0;
    /// The bitmap of a pattern brush; null for the other styles.
    QImage Bitmap;
    /// Whether the pattern is monochrome, a one-bit image whose pixels of 0 draw in the text
    /// colour and those of 1 in the background colour of the moment the brush is used.
    bool Monochrome = false;
};
