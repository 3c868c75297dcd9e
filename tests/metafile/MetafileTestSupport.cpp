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

TRecordBytes WmfFontRecord(int16_t height, uint8_t charset, const char* face, int16_t weight) {
    TRecordBytes font;
    font.I16(height).I16(0).I16(0).I16(0).I16(weight).U8(0).U8(0).U8(0).U8(charset).U32(0);
    return font.Raw(face).U8(0).Align(2);
}

TRecordBytes EmfFontRecord(uint32_t index, int height, uint8_t charset, const char* face,
                           int weight) {
    TRecordBytes font;
    font.U32(index).I32(height).I32(0).I32(0).I32(0).I32(weight).U8(0).U8(0).U8(0).U8(charset);
    font.U32(0);
    const QString name = QString::fromLatin1(face);
    return font.Utf16(name).Raw(QByteArray(64 - 2 * static_cast<int>(name.size()), '\0'));
}

TRecordBytes EmfTextW(int x, int y, const QString& text) {
    // The bounds, graphics mode and scales, then the reference point, the count of characters,
    // their offset from the record's start, the options, an empty rectangle and no advances.
    TRecordBytes record;
    record.I32(0).I32(0).I32(0).I32(0).U32(1).F32(1).F32(1).I32(x).I32(y);
    record.U32(static_cast<uint32_t>(text.size())).U32(76).U32(0).I32(0).I32(0).I32(0).I32(0);
    return record.U32(0).Utf16(text);
}
