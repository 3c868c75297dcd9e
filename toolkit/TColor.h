#pragma once

#include <QColor>
#include <cstdint>

/// A colour as the program's controls store it: a literal colour 0x00BBGGRR (red in the low
/// byte), or a system colour 0x80000000 plus a system colour index, which is resolved through
/// the application's palette each time it is drawn, so that controls follow the desktop theme.
using TColor = std::uint32_t;

// Literal colours.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

/// No colour: an image list with this background colour leaves transparent pixels untouched.
inline constexpr TColor clNone = 0x1FFFFFFF;
/// The colour the user of a setting would get by default (an image list's blend: clHighlight).
inline constexpr TColor clDefault = 0x20000000;

// System colours: 0x80000000 plus the index of the system colour.
inline constexpr TColor clScrollBar = 0x80000000;
inline constexpr TColor clBackground = 0x80000001;
inline constexpr TColor clActiveCaption = 0x80000002;
inline constexpr TColor clInactiveCaption = 0x80000003;
inline constexpr TColor clMenu = 0x80000004;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowFrame = 0x80000006;
inline constexpr TColor clMenuText = 0x80000007;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clCaptionText = 0x80000009;
inline constexpr TColor clActiveBorder = 0x8000000A;
inline constexpr TColor clInactiveBorder = 0x8000000B;
inline constexpr TColor clAppWorkSpace = 0x8000000C;
inline constexpr TColor clHighlight = 0x8000000D;
inline constexpr TColor clHighlightText = 0x8000000E;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clGrayText = 0x80000011;
inline constexpr TColor clBtnText = 0x80000012;
inline constexpr TColor clInactiveCaptionText = 0x80000013;
inline constexpr TColor clBtnHighlight = 0x80000014;
inline constexpr TColor cl3DDkShadow = 0x80000015;
inline constexpr TColor cl3DLight = 0x80000016;
inline constexpr TColor clInfoText = 0x80000017;
inline constexpr TColor clInfoBk = 0x80000018;

/// The literal colour with these red, green and blue values.
constexpr TColor RGB(int red, int green, int blue) {
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

/// True for a colour that names a system colour instead of giving its value.
constexpr bool IsSystemColor(TColor color) {
    return (color & 0xFF000000) == 0x80000000;
}

/// The literal value of `color`: system colours are looked up in the application's palette;
/// literal colours come back unchanged. An unknown system colour index gives black.
TColor ColorToRGB(TColor color);

/// The colour to paint with. clNone gives a fully transparent colour.
QColor ColorToQColor(TColor color);

/// The literal colour of a QColor's red, green and blue (its alpha is dropped).
TColor ColorFromQColor(const QColor& color);

/// How clearly two colours stand apart, from 1 (the same lightness) to 21 (black on white), as
/// the accessibility guidelines for the web measure it.
double ContrastRatio(const QColor& a, const QColor& b);

/// The colour for text on `background`: the system text colour that belongs to that surface
/// (clWindowText on clWindow, clBtnText on clBtnFace, clHighlightText on clHighlight, ...;
/// clWindowText on every other colour) while it stands out clearly from it under the present
/// palette, otherwise black or white, whichever stands out more. A dark theme thus never puts
/// light text on a surface that stays light, nor dark text on one that turns dark.
TColor TextColorOn(TColor background);

/// The contrast ratio from which text counts as clearly readable.
inline constexpr double ReadableContrast = 4.5;
