#pragma once

#include <QColor>
#include <cstdint>
#include <vector>

/// A pen as a metafile creates it: the Windows pen style bits, the width in logical units (0 is
/// one device pixel) and the colour.
struct TGdiPen {
    static constexpr uint32_t kStyleMask = 0x0F;
    static constexpr uint32_t kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4;
    static constexpr uint32_t kNull = 5, kInsideFrame = 6, kUserStyle = 7;
    static constexpr uint32_t kEndCapMask = 0x0F00, kEndCapSquare = 0x0100, kEndCapFlat = 0x0200;
    static constexpr uint32_t kJoinMask = 0xF000, kJoinBevel = 0x1000, kJoinMiter = 0x2000;

    uint32_t style = kSolid;
    double width = 0;
    QColor color = Qt::black;
    /// The lengths of the dashes and gaps of a user-defined style, first a dash: in logical units
    /// for a pen with a width, in device pixels for a cosmetic one.
    std::vector<double> dashes;
};
