#pragma once

#include <cstdint>

// The EMF record types the tests write, as [MS-EMF] numbers them.
namespace Emf {

constexpr uint32_t PolyBezier16 = 85, Polygon16 = 86, Polygon = 3, PolyPolygon = 8;
constexpr uint32_t SetWindowExtEx = 9;
constexpr uint32_t SetWindowOrgEx = 10, SetViewportExtEx = 11, SetViewportOrgEx = 12;
constexpr uint32_t SetMapMode = 17, SetBkMode = 18, SetTextColor = 24, SaveDc = 33;
constexpr uint32_t RestoreDc = 34, SetWorldTransform = 35, ModifyWorldTransform = 36;
constexpr uint32_t SelectObject = 37, CreatePen = 38, CreateBrushIndirect = 39;
constexpr uint32_t DeleteObject = 40, Ellipse = 42, Rectangle = 43, Pie = 47;
constexpr uint32_t SetArcDirection = 57, IntersectClipRect = 30, BeginPath = 59;
constexpr uint32_t EndPath = 60, FillPath = 62, Comment = 70, BitBlt = 76;
constexpr uint32_t StretchDiBits = 81, ExtCreateFontIndirectW = 82, ExtTextOutW = 84;
constexpr uint32_t ExtSelectClipRgn = 75, SetTextAlign = 22, AlphaBlend = 114;
constexpr uint32_t PolyDraw16 = 92, MoveToEx = 27, LineTo = 54, CloseFigure = 61;
constexpr uint32_t StrokePath = 64, SetBkColor = 25, CreateMonoBrush = 93;
constexpr uint32_t SetStretchBltMode = 21, SelectPalette = 48, CreatePalette = 49,
                   ExtCreatePen = 95;

// The colour usage of a bitmap whose pixels are palette indices, with no colour table.
constexpr uint32_t DibPaletteIndices = 2;

constexpr uint32_t StockBlackBrush = 0x80000004, StockNullBrush = 0x80000005;
constexpr uint32_t StockNullPen = 0x80000008;

}  // namespace Emf
