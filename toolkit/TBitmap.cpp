#include "toolkit/TBitmap.h"

#include <QPainter>

TBitmap::TBitmap() : canvas_(&image_) {}

TBitmap::TBitmap(int width, int height) : TBitmap() {
    SetSize(width, height);
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) {
        return;
    }
    canvas_.Release();
    QImage resized;
    if (width > 0 && height > 0) {
        resized = QImage(width, height, QImage::Format_RGB32);
        resized.fill(Qt::white);
        if (!image_.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, image_);
        }
    }
    image_ = resized;
}

TColor TBitmap::Pixel(int x, int y) const {
    if (!image_.valid(x, y)) {
        return clNone;
    }
    return ColorFromQColor(QColor(image_.pixel(x, y)));
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (!image_.valid(x, y)) {
        return;
    }
    canvas_.Release();
    image_.setPixel(x, y, ColorToQColor(color).rgb());
}

const QImage& TBitmap::Image() const {
    return image_;
}

void TBitmap::SetImage(const QImage& image) {
    canvas_.Release();
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source != this) {
        SetImage(source.Image());
    }
}
