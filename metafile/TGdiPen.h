#pragma once

#include <QColor>
#include <cstdint>
#include <vector>

/// A pen as a metafile creates it: the Windows pen style bits, the width in logical units (0 is
/// one device pixel) and the colour.
struct TGdiPen {
    static constexpr uint32_t StyleMask = 0x0F;
    static constexpr uint32_t Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4;
    static constexpr uint32_t Null = 5, InsideFrame = 6, UserStyle = 7;
    static constexpr uint32_t EndCapMask = 0x0F00, EndCapSquare = 0x0100, EndCapFlat = 0x0200;
    static constexpr uint32_t JoinMask = 0xF000, JoinBevel = 0x1000, JoinMiter = 0x2000;

    uint32_t Style = Solid;
    double Width = 0;
    QColor Color = Qt::black;
    /// The lengths of the dashes and gaps of a user-defined style, first a dash: in logical units
    /// for a pen with a width, in device pixels for a cosmetic one.
    std::vector<double> Dashes;
};
