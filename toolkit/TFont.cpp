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
        qFontMade_ = false;
    }
}

void TFont::SetHeight(int height) {
    if (height_ != height) {
        height_ = height;
        qFontMade_ = false;
    }
}

void TFont::SetStyle(TFontStyles style) {
    if (style_ != style) {
        style_ = style;
        qFontMade_ = false;
    }
}

void TFont::SetColor(TColor color) {
    if (color_ != color) {
        color_ = color;
    }
}

const QFont& TFont::ToQFont() const {
    if (!qFontMade_) {
        qFont_ = MakeQFont();
        qFontMade_ = true;
    }
    return qFont_;
}

QFont TFont::MakeQFont() const {
    QFont font;
    font.setFamilies(FamiliesFor(name_));
    font.setStyleHint(name_.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0
                          ? QFont::Monospace
                          : QFont::SansSerif,
                      QFont::NoAntialias);
    font.setPixelSize(height_ > 0 ? height_ : 1);
    font.setBold(style_.Contains(fsBold));
    font.setItalic(style_.Contains(fsItalic));
    font.setUnderline(style_.Contains(fsUnderline));
    font.setStrikeOut(style_.Contains(fsStrikeOut));
    return font;
}
