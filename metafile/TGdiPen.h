#pragma once

#include <QColor>
#include <cstdint>

/// A pen as a metafile creates it: the Windows pen style bits, the width in logical units (0 is
/// one device pixel) and the colour.
struct TGdiPen {
    static constexpr uint32_t kStyleMask = 0x0F;
    static constexpr uint32_t kSolid = 0, kDash = 1, kDot = 2, kDashDot = 3, kDashDotDot = 4;
    static constexpr uint32_t kNull = 5, kInsideFrame = 6;
    static constexpr uint32_t kEndCapMask = 0x0F00, kEndCapSquare = 0x0100, kEndCapFlat = 0x0200;
    static constexpr uint32_t kJoinMask = 0xF000, kJoinBevel = 0x1000, kJoinMiter = 0x2000;

    uint32_t style = kSolid;
    double width = 0;
    QColor color = Qt::black;
};
