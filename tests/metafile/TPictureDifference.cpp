/*
 * Measures how far two pictures differ by laying both on white in images of the same size and
 * format, then summing channel differences over the whole image for the mean and over each full
 * tile for the count of differing tiles.
 */
#include "tests/metafile/TPictureDifference.h"

#include <QPainter>
#include <cstdlib>

namespace {

QImage OnWhite(const QImage& picture, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, picture);
    return image;
}

int Difference(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// The sum of the channel differences of the pixels of a rectangle.
double RectDifference(const QImage& a, const QImage& b, int left, int top, int width, int height) {
    double sum = 0;
    for (int y = top; y < top + height; ++y) {
        // Reading rows as QRgb needs 32-bit pixels, which OnWhite provides; the rectangle must lie
        // inside both images, since nothing here checks it.
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = left; x < left + width; ++x) {
            sum += Difference(rowA[x], rowB[x]);
        }
    }
    return sum;
}

}  // namespace

TPictureDifference TPictureDifference::Of(const QImage& ours, const QImage& reference) {
    const QImage a = OnWhite(ours, ours.size());
    const QImage b = OnWhite(reference, ours.size());
    TPictureDifference result;
    const double pixels = 3.0 * a.width() * a.height();
    result.Mean = pixels > 0 ? RectDifference(a, b, 0, 0, a.width(), a.height()) / pixels : 0;
    // Only whole tiles count: a 20 x 20 image has 4, and its last 4 rows and columns enter the
    // mean alone.
    for (int top = 0; top + TileSide <= a.height(); top += TileSide) {
        for (int left = 0; left + TileSide <= a.width(); left += TileSide) {
            const double tile = RectDifference(a, b, left, top, TileSide, TileSide);
            result.DifferingTiles += tile / (3.0 * TileSide * TileSide) > TileLimit ? 1 : 0;
            ++result.Tiles;
        }
    }
    return result;
}
