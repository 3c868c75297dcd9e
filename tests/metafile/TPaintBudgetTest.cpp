#include "metafile/TPaintBudget.h"

#include <gtest/gtest.h>
#include <QPolygonF>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "metafile/Metafile.h"
#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"
#include "tests/metafile/EmfRecords.h"
#include "tests/metafile/TEmfBuilder.h"

namespace {

// A picture of the given size, drawing with no pen and a brush that the first call of colour
// makes for each fill, as office programs write gradients: a brush of its own for every step.
TEmfBuilder Page(int width, int height) {
    TEmfBuilder emf(width, height);
    emf.Record(Emf::SelectObject, TRecordBytes().U32(Emf::StockNullPen));
    return emf;
}

void SelectBrush(TEmfBuilder& emf, int step) {
    const auto level = static_cast<uint8_t>(step % 256);
    emf.Record(Emf::CreateBrushIndirect,
               TRecordBytes().U32(1).U32(0).Color(level, 64, 255 - level).U32(0));
    emf.Record(Emf::SelectObject, TRecordBytes().U32(1));
    emf.Record(Emf::DeleteObject, TRecordBytes().U32(1));
}

// A poly-polygon record of the figures, in whole pixels.
TRecordBytes Figures(const std::vector<QPolygonF>& figures) {
    TRecordBytes r;
    r.I32(0).I32(0).I32(1).I32(1).U32(static_cast<uint32_t>(figures.size()));
    uint32_t points = 0;
    for (const QPolygonF& figure : figures) {
        points += static_cast<uint32_t>(figure.size());
    }
    r.U32(points);
    for (const QPolygonF& figure : figures) {
        r.U32(static_cast<uint32_t>(figure.size()));
    }
    for (const QPolygonF& figure : figures) {
        for (const QPointF& p : figure) {
            r.I32(static_cast<int32_t>(std::lround(p.x())))
                .I32(static_cast<int32_t>(std::lround(p.y())));
        }
    }
    return r;
}

QPolygonF Circle(QPointF centre, double radius, int points) {
    QPolygonF circle;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        circle << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return circle;
}

// A radial gradient over an A4 page as LibreOffice writes it: 450 rings of two circles of 256
// points each, from a radius that reaches past the page's corners down to the centre.
QByteArray RadialGradientPage() {
    TEmfBuilder emf = Page(794, 1123);
    for (int step = 0; step < 450; ++step) {
        const double radius = 1350 - 3 * step;
        SelectBrush(emf, step);
        emf.Record(Emf::PolyPolygon,
                   Figures({Circle({397, 450}, radius, 256), Circle({397, 450}, radius - 3, 256)}));
    }
    return emf.Bytes();
}

// Fills of a zig-zag of four slanted edges over the whole height of the largest image: each
// costs Qt's rasterizer some fifteen milliseconds, though its edges cross few rows.
QByteArray TallZigZags(int count) {
    const int side = TMetafileLimits::MaxImageSide;
    TEmfBuilder emf = Page(side, side);
    for (int i = 0; i < count; ++i) {
        SelectBrush(emf, i);
        const double x = 60.0 * (i % 60);
        emf.Record(Emf::PolyPolygon,
                   Figures({QPolygonF(
                       {{x, 0}, {x + 40, side}, {x + 80, 0}, {x + 120, side}, {x + 160, 0}})}));
    }
    return emf.Bytes();
}

// Each fill is charged what drawing it costs on the path that draws it: the many rings of a
// gradient, whose short edges Qt fills quickly, stay well inside the budget; fills whose long
// slanted edges cost Qt the square of their rows are charged that, or go to the scan converter
// when it costs less, and a file of many of them is refused before it keeps the window busy.
TEST(TPaintBudgetTest, FillsAreChargedWhatTheirRasterizerSpendsOnThem) {
    const struct {
        const char* What;
        std::function<QByteArray()> File;
        std::optional<double> MaxShare;  // nullopt: refused
    } cases[] = {
        {"a radial gradient over an A4 page", RadialGradientPage, 0.5},
        {"ten tall zig-zags", [] { return TallZigZags(10); }, 0.5},
        {"a hundred tall zig-zags", [] { return TallZigZags(100); }, std::nullopt},
    };
    for (const auto& c : cases) {
        double work = 0;
        try {
            Metafile::RenderEmf(c.File(), work);
            ASSERT_TRUE(c.MaxShare.has_value()) << c.What << " was drawn";
            EXPECT_LE(work, *c.MaxShare * TMetafileLimits::MaxWork) << c.What;
        } catch (const EInvalidGraphic& e) {
            EXPECT_FALSE(c.MaxShare.has_value()) << c.What << " was refused: " << e.what();
        }
    }
}

}  // namespace
