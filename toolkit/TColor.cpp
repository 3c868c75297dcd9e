/*
 * Turns stored colour values into colours to paint with and picks readable text colours for a
 * background. A system colour's index selects a palette group and role in a table, and the
 * application's palette is read at each call, so nothing here goes stale when the theme changes.
 * The text choice works on these resolved colours: it weighs their luminances and falls back to
 * black or white when the system's own pairing is too faint.
 */
#include "toolkit/TColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct TSystemColorRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// The palette entry that stands for each system colour index. The button shades follow the
// palette's own ladder: Light (button highlight), Midlight (3-D light), Button (face), Dark
// (button shadow) and Shadow (3-D dark shadow).
constexpr std::array<TSystemColorRole, 25> SystemColors{{
    {QPalette::Active, QPalette::Midlight},         // clScrollBar
    {QPalette::Active, QPalette::Window},           // clBackground
    {QPalette::Active, QPalette::Highlight},        // clActiveCaption
    {QPalette::Inactive, QPalette::Mid},            // clInactiveCaption
    {QPalette::Active, QPalette::Window},           // clMenu
    {QPalette::Active, QPalette::Base},             // clWindow
    {QPalette::Active, QPalette::WindowText},       // clWindowFrame
    {QPalette::Active, QPalette::WindowText},       // clMenuText
    {QPalette::Active, QPalette::Text},             // clWindowText
    {QPalette::Active, QPalette::HighlightedText},  // clCaptionText
    {QPalette::Active, QPalette::Window},           // clActiveBorder
    {QPalette::Inactive, QPalette::Window},         // clInactiveBorder
    {QPalette::Active, QPalette::Mid},              // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},        // clHighlight
    {QPalette::Active, QPalette::HighlightedText},  // clHighlightText
    {QPalette::Active, QPalette::Button},           // clBtnFace
    {QPalette::Active, QPalette::Dark},             // clBtnShadow
    {QPalette::Disabled, QPalette::Text},           // clGrayText
    {QPalette::Active, QPalette::ButtonText},       // clBtnText
    {QPalette::Inactive, QPalette::Text},           // clInactiveCaptionText
    {QPalette::Active, QPalette::Light},            // clBtnHighlight
    {QPalette::Active, QPalette::Shadow},           // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},         // cl3DLight
    {QPalette::Active, QPalette::ToolTipText},      // clInfoText
    {QPalette::Active, QPalette::ToolTipBase},      // clInfoBk
}};

}  // namespace

TColor ColorToRGB(TColor color) {
    if (!IsSystemColor(color)) {
        return color;
    }
    // The low 24 bits are the table index: clBtnFace, 0x8000000F, gives 15, the Button entry. The
    // table ends at 24, so 0x80000019 comes out black.
    const std::uint32_t index = color & 0x00FFFFFF;
    if (index >= SystemColors.size()) {
        return clBlack;
    }
    const TSystemColorRole entry = SystemColors[index];
    return ColorFromQColor(QGuiApplication::palette().color(entry.Group, entry.Role));
}

QColor ColorToQColor(TColor color) {
    // This test must come first: clNone is not a system colour, and its low three bytes alone
    // would paint as white.
    if (color == clNone) {
        return QColor(Qt::transparent);
    }
    const TColor rgb = ColorToRGB(color);
    // Red sits in the low byte, so clMaroon, 0x000080, gives red 128. The top byte is ignored,
    // which makes clDefault black here.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor ColorFromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

namespace {

// Undoes the sRGB gamma curve, giving light intensity from 0 to 1; channel 128 gives about 0.216,
// not 0.5.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1.
double Luminance(const QColor& color) {
    return 0.2126 * Linear(color.red()) + 0.7152 * Linear(color.green()) +
           0.0722 * Linear(color.blue());
}

// The system text colour that the desktop pairs with each system surface colour.
TColor PairedTextColor(TColor background) {
    // Matches the stored value, not the resolved one: a literal colour gets clWindowText even if
    // it looks just like the button face.
    switch (background) {
        case clBtnFace:
        case clBtnShadow:
        case cl3DLight:
            return clBtnText;
        case clHighlight:
            return clHighlightText;
        case clInfoBk:
            return clInfoText;
        case clMenu:
            return clMenuText;
        case clActiveCaption:
            return clCaptionText;
        default:
            return clWindowText;
    }
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Taking the larger over the smaller makes the order of arguments irrelevant, and 0.05 keeps
    // the divisor above zero. White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor TextColorOn(TColor background) {
    const QColor surface = ColorToQColor(background);
    const TColor paired = PairedTextColor(background);
    // The pairing is returned as a system colour, still unresolved, so a caller that stores it
    // keeps following the palette.
    if (ContrastRatio(ColorToQColor(paired), surface) >= ReadableContrast) {
        return paired;
    }
    // The ratios against black and white multiply to 21, so the larger is at least about 4.58 and
    // always passes ReadableContrast. On clNavy, black reaches only about 1.3 and white about 16,
    // so white is chosen.
    return ContrastRatio(Qt::black, surface) >= ContrastRatio(Qt::white, surface) ? clBlack
                                                                                  : clWhite;
}
