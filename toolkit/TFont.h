#pragma once

#include <QFont>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "toolkit/TColor.h"
#include "toolkit/TSet.h"

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

/// A font as the controls describe it: a family name, a height in pixels, a style and a colour.
/// The family names of the original desktop ("MS Sans Serif", "Arial", "Courier New") are tried
/// first and then metric-compatible or common fallbacks, so text renders on any machine. Text is
/// drawn without antialiasing and with whole-pixel advances, like the bitmap fonts these names
/// stand for, so that every pixel of a glyph has the font colour exactly and letters stand
/// evenly apart. A character is drawn from the font found or not at all (its missing glyph):
/// no other font is searched for it.
class TFont {
public:
    /// "MS Sans Serif", 11 pixels high, no style, in the window text colour.
    TFont();
    TFont(const QString& name, int height, TFontStyles style = {}, TColor color = clWindowText);

    const QString& Name() const { return name_; }
    void SetName(const QString& name);
    /// The character height in pixels (the size of the em, without the leading).
    int Height() const { return height_; }
    void SetHeight(int height);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    /// The QFont to draw and measure with: the family with its fallbacks, the pixel height and
    /// the style. Made once for each style and kept until the name or the height changes, so
    /// that the QFont's own record of the font it found goes on serving every text drawn in it,
    /// also where rows switch between bold titles and plain counts.
    const QFont& ToQFont() const;

    friend bool operator==(const TFont& a, const TFont& b) {
        return a.name_ == b.name_ && a.height_ == b.height_ && a.style_ == b.style_ &&
               a.color_ == b.color_;
    }

private:
    QFont MakeQFont() const;

    QString name_;
    int height_;
    TFontStyles style_;
    TColor color_;
    // One QFont for each combination of the four styles, made when first asked for.
    static constexpr std::size_t StyleCombinations = 16;
    mutable std::array<std::optional<QFont>, StyleCombinations> qFonts_;
};
