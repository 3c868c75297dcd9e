/*
 * Holds a picture as a QImage and keeps three things in step: the logical size, the device pixel
 * ratio and the image's own pixel size. The canvas draws straight into the image through a painter
 * it may keep open, so the methods that replace or write the image release the canvas first.
 */
#include "toolkit/TBitmap.h"

#include <QPainter>
#include <cmath>

namespace {

int DeviceLength(int length, qreal ratio) {
    // Rounds up so that a partial device pixel still gets room: 5 at ratio 1.5 gives 8. The small
    // subtraction absorbs floating-point noise, as 100 * 1.1 lands just above 110 and would
    // otherwise give 111.
    return static_cast<int>(std::ceil(length * ratio - 1e-6));
}

}  // namespace

TBitmap::TBitmap() : canvas_(&image_) {}

TBitmap::TBitmap(int width, int height, qreal devicePixelRatio) : TBitmap() {
    ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1;
    SetSize(width, height);
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) {
        return;
    }
    // A painter still open on the old image must end before that image is replaced. The canvas
    // keeps the address of `image_`, which stays the same, so its next drawing begins on the new
    // image.
    canvas_.Release();
    QImage resized;
    if (width > 0 && height > 0) {
        resized =
            QImage(DeviceLength(width, ratio_), DeviceLength(height, ratio_), QImage::Format_RGB32);
        resized.setDevicePixelRatio(ratio_);
        resized.fill(Qt::white);
        if (!image_.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, image_);
        }
    }
    image_ = resized;
    width_ = width;
    height_ = height;
}

void TBitmap::SetDevicePixelRatio(qreal ratio) {
    if (ratio <= 0 || ratio == ratio_) {
        return;
    }
    const int width = width_;
    const int height = height_;
    canvas_.Release();
    // With no image and a size of 0 x 0, SetSize neither returns early nor copies old pixels.
    image_ = QImage();
    width_ = 0;
    height_ = 0;
    ratio_ = ratio;
    SetSize(width, height);
}

TColor TBitmap::Pixel(int x, int y) const {
    const QPoint device(qRound(x * ratio_), qRound(y * ratio_));
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !image_.valid(device)) {
        return clNone;
    }
    return ColorFromQColor(QColor(image_.pixel(device)));
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    canvas_.Release();
    // Each edge is rounded on its own, so neighbouring blocks neither overlap nor leave gaps: at
    // ratio 1.5, x = 0 covers columns 0 and 1, and x = 1 covers column 2.
    const QRect device(QPoint(qRound(x * ratio_), qRound(y * ratio_)),
                       QPoint(qRound((x + 1) * ratio_) - 1, qRound((y + 1) * ratio_) - 1));
    const QRgb rgb = ColorToQColor(color).rgb();
    for (int dy = device.top(); dy <= device.bottom(); ++dy) {
        for (int dx = device.left(); dx <= device.right(); ++dx) {
            if (image_.valid(dx, dy)) {
                image_.setPixel(dx, dy, rgb);
            }
        }
    }
}

const QImage& TBitmap::Image() const {
    return image_;
}

void TBitmap::SetImage(const QImage& image) {
    canvas_.Release();
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    // The converted image may carry its source's ratio; resetting it makes logical and device
    // sizes equal.
    image_.setDevicePixelRatio(1);
    ratio_ = 1;
    width_ = image_.width();
    height_ = image_.height();
}

void TBitmap::Assign(const TBitmap& source) {
    if (&source != this) {
        // The source's ratio is not taken over: 10 x 10 at ratio 2 arrives as 20 x 20 at ratio 1.
        SetImage(source.Image());
    }
}
