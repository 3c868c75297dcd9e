#include "metafile/TScanConverter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

constexpr QSize Size(120, 90);

QPolygonF Star(int points, QPointF centre, double radius) {
    QPolygonF star;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * 3.14159265358979 * ((i * (points / 2 - 1)) % points) / points;
        star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return star;
}

QPolygonF ZigZag(int points, double width, double height) {
    QPolygonF zigzag;
    for (int i = 0; i < points; ++i) {
        zigzag << QPointF(i * width / (points - 1), i % 2 == 0 ? 0.3 : height - 0.7);
    }
    return zigzag;
}

struct TFigures {
    const char* Name;
    QList<QPolygonF> Figures;
    Qt::FillRule Rule;
};

// Figures with curved and slanted edges at fractional positions, crossing each other, running
// off every side of the image, with holes by either rule and with slivers thinner than a pixel.
std::vector<TFigures> Cases() {
    QPolygonF ellipse;
    for (int i = 0; i < 64; ++i) {
        ellipse << QPointF(60.3 + 45 * std::cos(i * 0.0982), 44.6 + 30 * std::sin(i * 0.0982));
    }
    const QPolygonF outer({{5.5, 5.5}, {100.25, 8}, {96, 80.5}, {9, 70}});
    const QPolygonF inner({{30, 30}, {30, 50}, {70, 50}, {70, 30}});
    const QPolygonF sameWay({{30, 30}, {70, 30}, {70, 50}, {30, 50}});
    const QPolygonF offTheSides({{-50, 10}, {200, 20.5}, {150, 130}, {-30, 60.2}});
    return {
        {"ellipse", {ellipse}, Qt::OddEvenFill},
        {"star, alternate", {Star(11, {60, 45}, 40)}, Qt::OddEvenFill},
        {"star, winding", {Star(11, {60, 45}, 40)}, Qt::WindingFill},
        {"hole against the outline", {outer, inner}, Qt::WindingFill},
        {"overlap in the same direction, alternate", {outer, sameWay}, Qt::OddEvenFill},
        {"overlap in the same direction, winding", {outer, sameWay}, Qt::WindingFill},
        {"off every side", {offTheSides}, Qt::OddEvenFill},
        {"zig-zag of slivers", {ZigZag(60, 119.5, 90)}, Qt::OddEvenFill},
    };
}

QImage QtFill(const TFigures& c, bool antialiased) {
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    QPainterPath path;
    path.setFillRule(c.Rule);
    for (const QPolygonF& figure : c.Figures) {
        path.addPolygon(figure);
        path.closeSubpath();
    }
    painter.fillPath(path, Qt::black);
    return image;
}

int Gray(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y));
}

// The coverage is what Qt's anti-aliasing rasterizer gives the same figures, to a few levels;
// where edges cross within a pixel both only approximate its area.
TEST(TScanConverterTest, CoverageIsQtsAntiAliasedFill) {
    for (const TFigures& c : Cases()) {
        const QImage expected = QtFill(c, true);
        QImage ours(Size, QImage::Format_RGB32);
        ours.fill(Qt::white);
        QPainter painter(&ours);
        TScanConverter(c.Figures, c.Rule, Size).Coverage([&](QPoint corner, const QImage& alpha) {
            QImage black(alpha.size(), QImage::Format_ARGB32_Premultiplied);
            black.fill(Qt::black);
            QPainter layer(&black);
            layer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            layer.drawImage(0, 0, alpha);
            layer.end();
            painter.drawImage(corner, black);
        });
        painter.end();
        int worst = 0;
        for (int y = 0; y < Size.height(); ++y) {
            for (int x = 0; x < Size.width(); ++x) {
                worst = std::max(worst, std::abs(Gray(ours, x, y) - Gray(expected, x, y)));
            }
        }
        EXPECT_LE(worst, 6) << c.Name;
    }
}

// The region holds the pixels whose centres the figures cover, as Qt's rasterizer without
// anti-aliasing fills them; alone or in bands, it is the same.
TEST(TScanConverterTest, RegionHoldsThePixelsWhoseCentresAreInside) {
    for (const TFigures& c : Cases()) {
        const QImage expected = QtFill(c, false);
        const TScanConverter converter(c.Figures, c.Rule, Size);
        const QRegion region = converter.Region();
        QRegion banded;
        converter.Regions(7, [&banded](const QRegion& band) { banded += band; });
        EXPECT_TRUE((banded ^ region).isEmpty()) << c.Name;
        int differing = 0;
        for (int y = 0; y < Size.height(); ++y) {
            for (int x = 0; x < Size.width(); ++x) {
                differing += region.contains(QPoint(x, y)) != (Gray(expected, x, y) < 128);
            }
        }
        // Qt rounds crossings to a 64th of a pixel, which moves a few pixels on slanted edges.
        EXPECT_LE(differing, 16) << c.Name;
    }
}

TEST(TScanConverterTest, EdgeRowsCountTheRowsEachEdgeCrossesInTheImage) {
    const QPolygonF tall({{0, -100}, {10, 500}, {20, 50.5}});
    // The rows from 0 to 90 down, from 50 to 90 up, and from 0 to 51 back.
    const TScanConverter::TEdgeRows edges =
        TScanConverter::EdgeRows({tall}, Qt::OddEvenFill, QSize(120, 90));
    EXPECT_DOUBLE_EQ(edges.Rows, 90 + 40 + 51);
    EXPECT_DOUBLE_EQ(edges.Squares, 90 * 90 + 40 * 40 + 51 * 51);
    // Upright edges cost Qt's rasterizer no more than their rows.
    const TScanConverter::TEdgeRows upright = TScanConverter::EdgeRows(
        {QPolygonF({{5, 0}, {5, 60}, {30, 60}, {40, 0}})}, Qt::OddEvenFill, QSize(120, 90));
    EXPECT_DOUBLE_EQ(upright.Rows, 120);
    EXPECT_DOUBLE_EQ(upright.Squares, 60 * 60);
    EXPECT_DOUBLE_EQ(TScanConverter({tall}, Qt::OddEvenFill, Size).EdgeRows(), 90 + 40 + 51);
}

// What a fill covers is estimated from rows a few pixels apart, so that a ring of a gradient is
// charged its ring and not its bounding box; what lies between those rows, however thin, is
// never left out of the estimate.
TEST(TScanConverterTest, TheCoveredPixelsAreThoseOfTheFillNotOfItsBounds) {
    const auto circle = [](double radius) {
        QPolygonF c;
        for (int i = 0; i < 256; ++i) {
            const double angle = 2 * M_PI * i / 256;
            c << QPointF(300 + radius * std::cos(angle), 300 + radius * std::sin(angle));
        }
        return c;
    };
    QList<QPolygonF> comb;
    for (int stripe = 0; stripe < 100; ++stripe) {
        // Stripes one row high, between the rows the estimate samples.
        const double y = 4.0 * stripe + 0.1;
        comb << QPolygonF(QRectF(0, y, 600, 0.8));
    }
    const struct {
        const char* What;
        QList<QPolygonF> Figures;
        Qt::FillRule Rule;
        double Area;
        double Slack;  // the estimate lies between Area and Area times this
    } cases[] = {
        {"a rectangle", {QPolygonF(QRectF(10, 20, 300, 200))}, Qt::OddEvenFill, 300 * 200, 1.05},
        {"a ring 20 pixels wide",
         {circle(250), circle(230)},
         Qt::OddEvenFill,
         M_PI * (250 * 250 - 230 * 230),
         1.15},
        {"the same circles filled by winding",
         {circle(250), circle(230)},
         Qt::WindingFill,
         M_PI * 250 * 250,
         1.05},
        {"a comb of stripes between the sampled rows", comb, Qt::OddEvenFill, 100 * 600 * 0.8, 6},
    };
    // A zig-zag of 100,000 points over the whole height has 60 million edge rows: its crossings
    // are not gathered, and it counts as its bounding rectangle.
    EXPECT_LT(
        TScanConverter::EdgeRows({ZigZag(100'000, 600, 600)}, Qt::OddEvenFill, QSize(600, 600))
            .Covered,
        0);
    for (const auto& c : cases) {
        const double covered = TScanConverter::EdgeRows(c.Figures, c.Rule, QSize(600, 600)).Covered;
        EXPECT_GE(covered, c.Area * 0.95) << c.What;
        EXPECT_LE(covered, c.Area * c.Slack) << c.What;
    }
}

}  // namespace
