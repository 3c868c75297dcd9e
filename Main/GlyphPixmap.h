#pragma once

#include <QImage>
#include <QPixmap>

/// Button glyphs are opaque pictures whose bottom-left pixel gives the colour that stands for
/// transparency; this turns one into a pixmap with that colour masked out.
QPixmap GlyphPixmap(const QImage& glyph);
