#pragma once

#include <cstdint>

// The WMF record functions the tests write, as [MS-WMF] numbers them.
namespace wmf {

constexpr uint16_t kSetBkMode = 0x0102, kSetMapMode = 0x0103, kSetTextColor = 0x0209;
constexpr uint16_t kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kSetViewportOrg = 0x020D;
constexpr uint16_t kSetViewportExt = 0x020E, kSaveDc = 0x001E, kRestoreDc = 0x0127;
constexpr uint16_t kIntersectClipRect = 0x0416, kCreatePenIndirect = 0x02FA;
constexpr uint16_t kCreateBrushIndirect = 0x02FC, kCreateFontIndirect = 0x02FB;
constexpr uint16_t kSelectObject = 0x012D, kDeleteObject = 0x01F0, kMoveTo = 0x0214;
constexpr uint16_t kLineTo = 0x0213, kRectangle = 0x041B, kEllipse = 0x0418, kPolygon = 0x0324;
constexpr uint16_t kPolyPolygon = 0x0538, kTextOut = 0x0521, kStretchDib = 0x0F43;
constexpr uint16_t kDibStretchBlt = 0x0B41, kSetPolyFillMode = 0x0106, kSetBkColor = 0x0201;
constexpr uint16_t kExtTextOut = 0x0A32, kDibCreatePatternBrush = 0x0142;
constexpr uint16_t kSetRop2 = 0x0104, kSetStretchBltMode = 0x0107, kCreatePatternBrush = 0x01F9,
                   kCreatePalette = 0x00F7, kSelectPalette = 0x0234;

}  // namespace wmf
