/*
 * Gives names to the 16-bit function numbers that the tests pass to TWmfBuilder as the second
 * field of a record. They only identify a record: the layout and order of its parameters are up to
 * the code that writes it. Being constexpr, they are private to each source file, so several tests
 * can include them.
 */
#pragma once

#include <cstdint>

// The WMF record functions the tests write, as [MS-WMF] numbers them.
namespace Wmf {

constexpr uint16_t SetBkMode = 0x0102, SetMapMode = 0x0103, SetTextColor = 0x0209;
constexpr uint16_t SetWindowOrg = 0x020B, SetWindowExt = 0x020C, SetViewportOrg = 0x020D;
constexpr uint16_t SetViewportExt = 0x020E, SaveDc = 0x001E, RestoreDc = 0x0127;
constexpr uint16_t IntersectClipRect = 0x0416, CreatePenIndirect = 0x02FA;
constexpr uint16_t CreateBrushIndirect = 0x02FC, CreateFontIndirect = 0x02FB;
constexpr uint16_t SelectObject = 0x012D, DeleteObject = 0x01F0, MoveTo = 0x0214;
constexpr uint16_t LineTo = 0x0213, Rectangle = 0x041B, Ellipse = 0x0418, Polygon = 0x0324;
constexpr uint16_t PolyPolygon = 0x0538, TextOut = 0x0521, StretchDib = 0x0F43;
constexpr uint16_t DibStretchBlt = 0x0B41, SetPolyFillMode = 0x0106, SetBkColor = 0x0201;
constexpr uint16_t ExtTextOut = 0x0A32, DibCreatePatternBrush = 0x0142;
constexpr uint16_t SetRop2 = 0x0104, SetStretchBltMode = 0x0107, CreatePatternBrush = 0x01F9,
                   CreatePalette = 0x00F7, SelectPalette = 0x0234;

}  // namespace Wmf
