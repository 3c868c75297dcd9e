/*
 * Reads the key colour from the last row, height - 1, which the null check keeps in range.
 */
#include "Main/GlyphPixmap.h"

#include <QBitmap>

QPixmap GlyphPixmap(const QImage& glyph) {
    if (glyph.isNull()) {
        return QPixmap();
    }
    QPixmap pixmap = QPixmap::fromImage(glyph);
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    pixmap.setMask(QBitmap::fromImage(glyph.createMaskFromColor(transparent, Qt::MaskInColor)));
    return pixmap;
}
