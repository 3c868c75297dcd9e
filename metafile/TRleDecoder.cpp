#include "metafile/TRleDecoder.h"

#include "platform/EInvalidGraphic.h"

namespace {

// Where the next pixel goes, counted from the bottom row as the encoding counts.
class TCursor {
public:
    TCursor(QImage& image, const std::vector<QRgb>& colors) : image_(image), colors_(colors) {}

    bool Done() const { return row_ >= image_.height(); }

    void Put(size_t index) {
        if (!Done() && column_ < image_.width()) {
            const QRgb color = index < colors_.size() ? colors_[index] : qRgb(0, 0, 0);
            image_.setPixel(column_, image_.height() - 1 - row_, color);
        }
        ++column_;
    }

    void NextRow() {
        column_ = 0;
        ++row_;
    }

    void Move(int dx, int dy) {
        column_ += dx;
        row_ += dy;
    }

private:
    QImage& image_;
    const std::vector<QRgb>& colors_;
    int column_ = 0;
    int row_ = 0;
};

constexpr uint8_t EndOfLine = 0, EndOfBitmap = 1, Delta = 2;

// The index of the pixel at a position of a run or literal: 8-bit encodings give one byte per
// pixel, 4-bit ones two pixels per byte, high nibble first.
size_t Pixel(uint8_t value, int position, int bitsPerPixel) {
    if (bitsPerPixel == 8) {
        return value;
    }
    return position % 2 == 0 ? value >> 4 : value & 0x0F;
}

}  // namespace

QImage TRleDecoder::Decode(TByteReader bits, int width, int height, int bitsPerPixel,
                           const std::vector<QRgb>& colors) {
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        throw EInvalidGraphic("Not enough memory for a bitmap of the metafile");
    }
    image.fill(colors.empty() ? qRgb(0, 0, 0) : colors.front());
    TCursor cursor(image, colors);
    // Every step reads at least two bytes, so the loop ends with the data.
    while (!cursor.Done() && bits.Remaining() >= 2) {
        const uint8_t count = bits.U8();
        const uint8_t value = bits.U8();
        if (count > 0) {
            for (int i = 0; i < count; ++i) {
                cursor.Put(Pixel(value, i, bitsPerPixel));
            }
        } else if (value == EndOfLine) {
            cursor.NextRow();
        } else if (value == EndOfBitmap) {
            break;
        } else if (value == Delta) {
            const uint8_t dx = bits.U8();
            cursor.Move(dx, bits.U8());
        } else {
            // A literal run of value pixels, padded to a whole number of 16-bit words.
            const size_t bytes = bitsPerPixel == 8 ? value : (value + 1) / 2;
            TByteReader literal = bits.Take(bytes);
            uint8_t byte = 0;
            for (int i = 0; i < value; ++i) {
                if (bitsPerPixel == 8 || i % 2 == 0) {
                    byte = literal.U8();
                }
                cursor.Put(Pixel(byte, i, bitsPerPixel));
            }
            bits.Skip(std::min<size_t>(bytes % 2, bits.Remaining()));
        }
    }
    return image;
}
