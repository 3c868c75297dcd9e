#pragma once

#include <cstdint>

// The EMF record types the tests write, as [MS-EMF] numbers them.
namespace emf {

constexpr uint32_t kPolyBezier16 = 85, kPolygon16 = 86, kPolygon = 3, kSetWindowExtEx = 9;
constexpr uint32_t kSetWindowOrgEx = 10, kSetViewportExtEx = 11, kSetViewportOrgEx = 12;
constexpr uint32_t kSetMapMode = 17, kSetBkMode = 18, kSetTextColor = 24, kSaveDc = 33;
constexpr uint32_t kRestoreDc = 34, kSetWorldTransform = 35, kModifyWorldTransform = 36;
constexpr uint32_t kSelectObject = 37, kCreatePen = 38, kCreateBrushIndirect = 39;
constexpr uint32_t kDeleteObject = 40, kEllipse = 42, kRectangle = 43, kPie = 47;
constexpr uint32_t kSetArcDirection = 57, kIntersectClipRect = 30, kBeginPath = 59;
constexpr uint32_t kEndPath = 60, kFillPath = 62, kComment = 70, kBitBlt = 76;
constexpr uint32_t kStretchDiBits = 81, kExtCreateFontIndirectW = 82, kExtTextOutW = 84;
constexpr uint32_t kExtSelectClipRgn = 75, kSetTextAlign = 22, kAlphaBlend = 114;
constexpr uint32_t kPolyDraw16 = 92, kMoveToEx = 27, kLineTo = 54, kCloseFigure = 61;
constexpr uint32_t kStrokePath = 64, kSetBkColor = 25, kCreateMonoBrush = 93;
constexpr uint32_t kSetStretchBltMode = 21, kSelectPalette = 48, kCreatePalette = 49,
                   kExtCreatePen = 95;

// The colour usage of a bitmap whose pixels are palette indices, with no colour table.
constexpr uint32_t kDibPaletteIndices = 2;

constexpr uint32_t kStockBlackBrush = 0x80000004, kStockNullBrush = 0x80000005;
constexpr uint32_t kStockNullPen = 0x80000008;

}  // namespace emf
