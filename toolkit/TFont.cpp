#include "toolkit/TFont.h"

#include <QStringList>

namespace {

// The families tried after the one asked for. "MS Sans Serif" and "Arial" share the metrics of
// Liberation Sans, "Courier New" those of Liberation Mono; DejaVu is the last resort that every
// machine of the project has.
QStringList FamiliesFor(const QString& name) {
    QStringList families{name};
    if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) {
        families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono");
    } else {
        families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    }
    return families;
}

}  // namespace

TFont::TFont() : TFont(QStringLiteral("MS Sans Serif"), 11) {}

TFont::TFont(const QString& name, int height, TFontStyles style, TColor color)
    : name_(name), height_(height), style_(style), color_(color) {}

void TFont::SetName(const QString& name) {
    if (name_ != name) {
        name_ = name;
        qFonts_ = {};
    }
}

void TFont::SetHeight(int height) {
    if (height_ != height) {
        height_ = height;
        qFonts_ = {};
    }
}

void TFont::SetStyle(TFontStyles style) {
    if (style_ != style) {
        style_ = style;
    }
}

void TFont::SetColor(TColor color) {
    if (color_ != color) {
        color_ = color;
    }
}

const QFont& TFont::ToQFont() const {
    std::optional<QFont>& font = qFonts_[style_.Bits() % StyleCombinations];
    if (!font) {
        font = MakeQFont();
    }
    return *font;
}

QFont TFont::MakeQFont() const {
    QFont font;
    font.setFamilies(FamiliesFor(name_));
    // Every character of the code page is in each of the families, so a character that the
    // font lacks is drawn as the font's missing glyph: without merging, the font engine never
    // searches the system's fonts for it, which it would do for each one (a note of a million
    // NUL bytes took seconds to show).
    font.setStyleHint(name_.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0
                          ? QFont::Monospace
                          : QFont::SansSerif,
                      QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    // Glyphs drawn without antialiasing are hinted to whole pixels; their advances must be
    // hinted too, or each letter is placed at a fraction that rounds either way and the gaps
    // between the letters differ ("cm yk", "em f"). Full hinting gives whole-pixel advances
    // that fit the glyphs, as the desktop's bitmap fonts have.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setPixelSize(height_ > 0 ? height_ : 1);
    font.setBold(style_.Contains(fsBold));
    font.setItalic(style_.Contains(fsItalic));
    font.setUnderline(style_.Contains(fsUnderline));
    font.setStrikeOut(style_.Contains(fsStrikeOut));
    return font;
}
