#include "metafile/TClipBands.h"

#include <gtest/gtest.h>

#include <cmath>

#include "metafile/TScanConverter.h"

namespace {

// The region of a self-crossing star over a picture of 4096 rows, of some hundred thousand
// rectangles: Qt would reserve gigabytes to clip to it whole.
QRegion StarRegion(int points) {
    QPolygonF star;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * 3.14159265358979 * ((i * (points / 2 - 1)) % points) / points;
        star << QPointF(2048 + 2047 * std::cos(angle), 2048 + 2047 * std::sin(angle));
    }
    return TScanConverter({star}, Qt::OddEvenFill, QSize(4096, 4096)).Region();
}

TEST(TClipBandsTest, SplitsARegionTooComplexForQtIntoBandsItClipsToWhole) {
    const QRegion region = StarRegion(151);
    ASSERT_FALSE(TClipBands::Whole(region));
    const std::vector<QRegion> bands = TClipBands::Split(region);
    ASSERT_GT(bands.size(), 1u);
    QRegion joined;
    int previousBottom = -1;
    for (const QRegion& band : bands) {
        EXPECT_TRUE(TClipBands::Whole(band));
        // Bands take whole rows, in order, and none shares a row with another.
        EXPECT_GT(band.boundingRect().top(), previousBottom);
        previousBottom = band.boundingRect().bottom();
        joined += band;
    }
    EXPECT_TRUE((joined ^ region).isEmpty());
}

TEST(TClipBandsTest, SimpleRegionsStayWhole) {
    EXPECT_TRUE(TClipBands::Whole(QRegion(0, 0, 4096, 4096)));
    QRegion ellipse(0, 0, 4096, 256, QRegion::Ellipse);
    EXPECT_TRUE(TClipBands::Whole(ellipse));
}

}  // namespace
