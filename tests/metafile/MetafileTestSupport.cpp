#include "tests/metafile/MetafileTestSupport.h"

#include <cstdlib>

bool Near(const QImage& image, int x, int y, const QColor& color) {
    const QColor pixel = image.pixelColor(x, y);
    return std::abs(pixel.red() - color.red()) <= 8 &&
           std::abs(pixel.green() - color.green()) <= 8 &&
           std::abs(pixel.blue() - color.blue()) <= 8;
}

int DarkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return count;
}

TRecordBytes FourColourDib() {
    TRecordBytes dib;
    dib.U32(40).I32(2).I32(2).U16(1).U16(24).U32(0).U32(16).I32(0).I32(0).U32(0).U32(0);
    // Rows are stored bottom first, each padded to four bytes; pixels are blue, green, red.
    dib.U8(255).U8(0).U8(0).U8(0).U8(255).U8(0).U16(0);
    dib.U8(0).U8(0).U8(255).U8(255).U8(255).U8(255).U16(0);
    return dib;
}
