#include "tests/support/PictureBytes.h"

#include <QBuffer>

#include <cstdint>
#include <string_view>

namespace {

void PutLittleEndian(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

QByteArray IconBytes(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<std::uint32_t>(argb.width());
    const auto height = static_cast<std::uint32_t>(argb.height());
    const std::uint32_t maskRowBytes = (width + 31) / 32 * 4;
    const std::uint32_t bitmapBytes = 40 + height * (width * 4 + maskRowBytes);

    QByteArray out;
    PutLittleEndian(out, 0, 2);  // reserved
    PutLittleEndian(out, 1, 2);  // an icon
    PutLittleEndian(out, 1, 2);  // one entry
    PutLittleEndian(out, width < 256 ? width : 0, 1);
    PutLittleEndian(out, height < 256 ? height : 0, 1);
    PutLittleEndian(out, 0, 2);   // no palette, reserved
    PutLittleEndian(out, 1, 2);   // planes
    PutLittleEndian(out, 32, 2);  // bits per pixel
    PutLittleEndian(out, bitmapBytes, 4);
    PutLittleEndian(out, 6 + 16, 4);

    // The bitmap header counts the colour rows and the mask rows together in its height.
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, width, 4);
    PutLittleEndian(out, height * 2, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 32, 2);
    PutLittleEndian(out, 0, 4);  // no compression
    PutLittleEndian(out, bitmapBytes - 40, 4);
    for (int i = 0; i < 4; ++i) {
        PutLittleEndian(out, 0, 4);  // resolution and colour counts
    }
    // Rows go from the bottom up, each pixel as blue, green, red, alpha.
    for (int y = argb.height() - 1; y >= 0; --y) {
        for (int x = 0; x < argb.width(); ++x) {
            PutLittleEndian(out, argb.pixel(x, y), 4);
        }
    }
    out.append(static_cast<qsizetype>(height * maskRowBytes), '\0');
    return out;
}

QByteArray PictureBytes(const QImage& image, const char* format, int quality) {
    if (std::string_view(format) == "ico") {
        return IconBytes(image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) {
        return QByteArray();
    }
    return bytes;
}
