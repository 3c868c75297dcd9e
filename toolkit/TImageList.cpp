#include "toolkit/TImageList.h"

#include <QPainter>

#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"

TImageList::TImageList() : TImageList(16, 16) {}

TImageList::TImageList(int width, int height) : width_(width), height_(height) {}

int TImageList::AddMasked(const TBitmap& bitmap, TColor maskColor) {
    const QImage& source = bitmap.Image();
    const QRgb mask = ColorToQColor(maskColor).rgb();
    const int first = Count();
    const int count = std::max(1, source.width() / width_);
    for (int i = 0; i < count; ++i) {
        QImage image(width_, height_, QImage::Format_ARGB32);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const int sx = i * width_ + x;
                const bool inside = source.valid(sx, y);
                const QRgb pixel = inside ? (source.pixel(sx, y) | 0xFF000000) : 0;
                image.setPixel(x, y, inside && pixel != mask ? pixel : qRgba(0, 0, 0, 0));
            }
        }
        images_.push_back(image);
    }
    return first;
}

void TImageList::SetBkColor(TColor color) {
    if (bkColor_ != color) {
        bkColor_ = color;
    }
}

void TImageList::SetBlendColor(TColor color) {
    if (blendColor_ != color) {
        blendColor_ = color;
    }
}

void TImageList::SetDrawingStyle(TDrawingStyle style) {
    if (drawingStyle_ != style) {
        drawingStyle_ = style;
    }
}

QImage TImageList::Compose(const QImage& image) const {
    const bool blend = drawingStyle_ == dsSelected && blendColor_ != clNone;
    const QColor blendWith = ColorToQColor(blendColor_ == clDefault ? clHighlight : blendColor_);
    const QRgb background = bkColor_ == clNone ? qRgba(0, 0, 0, 0) : ColorToQColor(bkColor_).rgb();
    QImage out(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                pixel = background;
            } else if (blend) {
                pixel = qRgb((qRed(pixel) + blendWith.red()) / 2,
                             (qGreen(pixel) + blendWith.green()) / 2,
                             (qBlue(pixel) + blendWith.blue()) / 2);
            }
            out.setPixel(x, y, pixel);
        }
    }
    return out;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count()) {
        return;
    }
    canvas.Painter().drawImage(x, y, Compose(images_[static_cast<std::size_t>(index)]));
}
