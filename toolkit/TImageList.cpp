#include "toolkit/TImageList.h"

#include <QPainter>

#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TDevicePixels.h"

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
    // Every icon of every painted row is composed here: the pixels are read and written a
    // scan line at a time. The list's images are all ARGB32, as is the result.
    QImage out(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb pixel = in[x];
            if (qAlpha(pixel) == 0) {
                pixel = background;
            } else if (blend) {
                pixel = qRgb((qRed(pixel) + blendWith.red()) / 2,
                             (qGreen(pixel) + blendWith.green()) / 2,
                             (qBlue(pixel) + blendWith.blue()) / 2);
            }
            to[x] = pixel;
        }
    }
    return out;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count()) {
        return;
    }
    QPainter& painter = canvas.Painter();
    const QImage image = Compose(images_[static_cast<std::size_t>(index)]);
    if (TDevicePixels::Ratio(painter) == 1) {
        painter.drawImage(x, y, image);
        return;
    }
    DrawScaled(painter, TRect{x, y, x + width_, y + height_}, image);
}

void TImageList::DrawScaled(QPainter& painter, const TRect& cell, const QImage& image) const {
    // On a high-DPI device every pixel of the image becomes a square of whole device pixels,
    // so that the picture stays as sharp as it was drawn; where the cell is not a whole
    // multiple of the image (a ratio of 1.5), the image stands in its middle on the background.
    const int scale = TDevicePixels::WholeScale(painter);
    const QRect device = TDevicePixels::DeviceRect(painter, cell);
    const QImage scaled = scale == 1 ? image
                                     : image.scaled(width_ * scale, height_ * scale,
                                                    Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const TDevicePixels pixels(painter);
    if (bkColor_ != clNone) {
        painter.fillRect(device, ColorToQColor(bkColor_));
    }
    const QPoint at(device.left() + (device.width() - scaled.width()) / 2,
                    device.top() + (device.height() - scaled.height()) / 2);
    painter.drawImage(at, scaled);
}
