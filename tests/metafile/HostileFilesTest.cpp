#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <optional>

#include "metafile/Metafile.h"
#include "platform/Exception.h"
#include "tests/metafile/MetafileTestSupport.h"

namespace {

QByteArray CorpusFile(const char* name) {
    QFile file(QStringLiteral(VESTAMOOR_METAFILE_CORPUS_DIR "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The hostile files of the fuzz corpus, which fuzz/generators/HostileMetafiles.cpp makes: small
// files that used to keep the window busy for seconds or minutes. Each is drawn when what it asks
// for is cheap to draw after all, and refused by the budget when it is not; the benchmarks
// measure that either takes well under a second.
TEST(HostileMetafiles, AreDrawnOrRefusedByWhatTheyCost) {
    // A zig-zag of a hundred points over 4096 pixels: its first upward edge leaves the column
    // just right of it inside and the one beyond its first downward edge outside.
    const std::vector<std::pair<QPoint, QColor>> zigzag = {{{41, 2000}, Qt::blue},
                                                           {{70, 2000}, Qt::white}};
    const struct {
        const char* name;
        bool drawn;
        std::vector<std::pair<QPoint, QColor>> pixels;
    } cases[] = {
        {"hostile-zigzag-100-points.emf", true, zigzag},
        {"hostile-zigzag-100-points.wmf", true, zigzag},
        {"hostile-zigzag-300-points.emf", false, {}},
        {"hostile-zigzag-1000-points.emf", false, {}},
        {"hostile-star-300-points-clip.emf", false, {}},
        {"hostile-star-1000-points-clip.emf", false, {}},
        {"hostile-200-rotated-texts-4000-pixels.emf", false, {}},
        {"hostile-polyline-100000-points.emf", false, {}},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = CorpusFile(c.name);
        ASSERT_FALSE(bytes.isEmpty()) << c.name;
        const bool wmf = QByteArray(c.name).endsWith(".wmf");
        std::optional<QImage> image;
        try {
            image = wmf ? metafile::RenderWmf(bytes) : metafile::RenderEmf(bytes);
        } catch (const EInvalidGraphic&) {
        }
        ASSERT_EQ(image.has_value(), c.drawn) << c.name;
        for (const auto& [point, color] : c.pixels) {
            EXPECT_TRUE(Near(*image, point.x(), point.y(), color))
                << c.name << " at " << point.x() << "," << point.y();
        }
    }
}

}  // namespace
