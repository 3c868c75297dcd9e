#pragma once

#include <cstdint>

// Window style bits of the list's native part, with the values that the desktop list box
// gives them, so that the control composes its style exactly as it always has.
inline constexpr std::uint32_t wsChild = 0x40000000;
inline constexpr std::uint32_t wsClipSiblings = 0x04000000;
inline constexpr std::uint32_t wsBorder = 0x00800000;
inline constexpr std::uint32_t wsVScroll = 0x00200000;
inline constexpr std::uint32_t wsHScroll = 0x00100000;
inline constexpr std::uint32_t wsTabStop = 0x00010000;
inline constexpr std::uint32_t lbsNotify = 0x0001;
inline constexpr std::uint32_t lbsOwnerDrawFixed = 0x0010;
inline constexpr std::uint32_t lbsNoIntegralHeight = 0x0100;
inline constexpr std::uint32_t lbsDisableNoScroll = 0x1000;
inline constexpr std::uint32_t lbsNoData = 0x2000;
inline constexpr std::uint32_t wsExClientEdge = 0x00000200;

/// The style with which the list's native part is made.
struct TCreateParams {
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
};
