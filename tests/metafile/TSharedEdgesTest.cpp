#include "metafile/TSharedEdges.h"

#include <gtest/gtest.h>
#include <QImage>
#include <cmath>
#include <functional>
#include <vector>

#include "metafile/Metafile.h"
#include "tests/metafile/EmfRecords.h"
#include "tests/metafile/TEmfBuilder.h"

namespace {

TRecordBytes Polygon(const std::vector<QPointF>& points) {
    TRecordBytes r;
    r.I32(0).I32(0).I32(1).I32(1).U32(static_cast<uint32_t>(points.size()));
    for (const QPointF& p : points) {
        r.I32(static_cast<int32_t>(std::lround(p.x())))
            .I32(static_cast<int32_t>(std::lround(p.y())));
    }
    return r;
}

// A picture of 200 x 200 pixels in a world of tenths of a pixel, so that edges fall between
// pixels, filling polygons with no pen, each with a brush of its own of the one colour.
QByteArray Fills(const std::vector<std::vector<QPointF>>& polygons) {
    TEmfBuilder emf(200, 200);
    emf.Record(Emf::SetWorldTransform,
               TRecordBytes().F32(0.1f).F32(0).F32(0).F32(0.1f).F32(0).F32(0));
    emf.Record(Emf::SelectObject, TRecordBytes().U32(Emf::StockNullPen));
    for (const std::vector<QPointF>& polygon : polygons) {
        emf.Record(Emf::CreateBrushIndirect, TRecordBytes().U32(1).U32(0).Color(0, 0, 160).U32(0));
        emf.Record(Emf::SelectObject, TRecordBytes().U32(1));
        emf.Record(Emf::Polygon, Polygon(polygon));
        emf.Record(Emf::SelectObject, TRecordBytes().U32(Emf::StockNullPen + 0));
    }
    return emf.Bytes();
}

// The pixels well inside a rectangle that are lighter than the fills' colour: the white beneath
// showing through where two fills meet.
int LightPixels(const QImage& image, const QRect& area) {
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            light += qBlue(image.pixel(x, y)) < 150 || qRed(image.pixel(x, y)) > 8 ? 1 : 0;
        }
    }
    return light;
}

// Bands of a gradient and strips of one colour that meet along slanted or fractional edges show
// no seam between them; the first fill of a run draws just as before.
TEST(TSharedEdgesTest, AbuttingFillsMeetWithoutASeam) {
    const auto bands = [](int count) {
        // Slanted bands across a square from 203 to 1797 tenths, each 103 tenths wide.
        std::vector<std::vector<QPointF>> polygons;
        for (int i = 0; i < count; ++i) {
            const double x = 203 + 103.0 * i;
            polygons.push_back({{x, 203}, {x + 103, 203}, {x + 403, 1797}, {x + 300, 1797}});
        }
        return polygons;
    };
    const struct {
        const char* What;
        std::vector<std::vector<QPointF>> Polygons;
        QRect Inside;
    } cases[] = {
        {"two triangles on a diagonal",
         {{{203, 203}, {1797, 203}, {203, 1797}}, {{1797, 203}, {1797, 1797}, {203, 1797}}},
         QRect(25, 25, 150, 150)},
        {"slanted bands", bands(10), QRect(55, 25, 65, 150)},
        {"upright strips",
         {{{203, 203}, {705, 203}, {705, 1797}, {203, 1797}},
          {{705, 203}, {1203, 203}, {1203, 1797}, {705, 1797}}},
         QRect(25, 25, 90, 150)},
    };
    for (const auto& c : cases) {
        const QImage image = Metafile::RenderEmf(Fills(c.Polygons));
        EXPECT_EQ(LightPixels(image, c.Inside), 0) << c.What;
    }
}

TEST(TSharedEdgesTest, OnlyTheEdgesTheLastFillHadAreShared) {
    TSharedEdges edges;
    QPainterPath first;
    first.addPolygon(QPolygonF({{0, 0}, {10, 0}, {10, 10}}));
    QPainterPath second;
    second.addPolygon(QPolygonF({{10, 10}, {10, 0}, {20, 5}}));
    QPainterPath third;
    third.addPolygon(QPolygonF({{0, 0}, {10, 0}, {5, -5}}));
    EXPECT_TRUE(edges.Next(first).isEmpty());
    // The edge from (10, 0) to (10, 10), run the other way.
    EXPECT_EQ(edges.Next(second).boundingRect(), QRectF(10, 0, 0, 10));
    // The first fill's top edge is no longer remembered.
    EXPECT_TRUE(edges.Next(third).isEmpty());
    edges.Break();
    EXPECT_TRUE(edges.Next(first).isEmpty());
}

}  // namespace
