#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "metafile/TPathCutter.h"

namespace {

const QRectF Image(0, 0, 120, 80);

// Draws a path filled or stroked onto a white image as the canvas does, anti-aliased.
QImage Draw(const QPainterPath& path, bool stroke) {
    QImage image(Image.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (stroke) {
        painter.strokePath(path, QPen(Qt::black, 3));
    } else {
        painter.fillPath(path, Qt::black);
    }
    return image;
}

// The largest difference of a colour channel between two images of the same size.
int Difference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

// Two overlapping triangles and an ellipse that reach far beyond the image, so that both fill
// rules matter and every side of the window cuts something.
QPainterPath FarFigures(Qt::FillRule rule) {
    QPainterPath path;
    path.setFillRule(rule);
    path.addPolygon(QPolygonF{{-90000, -50000}, {70000, 40}, {-3000, 90000}});
    path.closeSubpath();
    path.addPolygon(QPolygonF{{100, -80000}, {20, 60000}, {110000, 30}});
    path.closeSubpath();
    path.addEllipse(QRectF(-20000, 30, 40100, 40000));
    return path;
}

TEST(TPathCutterTest, CutFillsShowTheSamePixels) {
    const TPathCutter cutter(Image, 64);
    for (const Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
        const QPainterPath path = FarFigures(rule);
        const QPainterPath cut = cutter.Fill(path);
        EXPECT_TRUE(Image.adjusted(-64, -64, 64, 64).contains(cut.controlPointRect())) << rule;
        EXPECT_LE(Difference(Draw(path, false), Draw(cut, false)), 2) << rule;
    }
}

TEST(TPathCutterTest, CutStrokesShowTheSamePixels) {
    const TPathCutter cutter(Image, 64);
    QPainterPath path = FarFigures(Qt::OddEvenFill);
    path.moveTo(-500000, 40);
    path.lineTo(60, 41);
    path.lineTo(60, 500000);
    const QPainterPath cut = cutter.Stroke(path, 3);
    EXPECT_TRUE(Image.adjusted(-67, -67, 67, 67).contains(cut.controlPointRect()));
    EXPECT_LE(Difference(Draw(path, true), Draw(cut, true)), 2);
}

TEST(TPathCutterTest, PathsNearTheImageStayAsTheyAre) {
    const TPathCutter cutter(Image, 64);
    QPainterPath path;
    path.addEllipse(QRectF(-60, -60, 240, 200));
    EXPECT_EQ(cutter.Fill(path), path);
    EXPECT_EQ(cutter.Stroke(path, 3), path);
}

}  // namespace
