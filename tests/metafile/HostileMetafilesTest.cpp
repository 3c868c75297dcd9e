#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <optional>

#include "metafile/Metafile.h"
#include "platform/EInvalidGraphic.h"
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
TEST(HostileMetafilesTest, AreDrawnOrRefusedByWhatTheyCost) {
    // A zig-zag of a hundred points over 4096 pixels: its first upward edge leaves the column
    // just right of it inside and the one beyond its first downward edge outside.
    const std::vector<std::pair<QPoint, QColor>> zigzag = {{{41, 2000}, Qt::blue},
                                                           {{70, 2000}, Qt::white}};
    const struct {
        const char* Name;
        bool Drawn;
        std::vector<std::pair<QPoint, QColor>> Pixels;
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
        const QByteArray bytes = CorpusFile(c.Name);
        ASSERT_FALSE(bytes.isEmpty()) << c.Name;
        const bool wmf = QByteArray(c.Name).endsWith(".wmf");
        std::optional<QImage> image;
        try {
            image = wmf ? Metafile::RenderWmf(bytes) : Metafile::RenderEmf(bytes);
        } catch (const EInvalidGraphic&) {
        }
        ASSERT_EQ(image.has_value(), c.Drawn) << c.Name;
        for (const auto& [point, color] : c.Pixels) {
            EXPECT_TRUE(Near(*image, point.x(), point.y(), color))
                << c.Name << " at " << point.x() << "," << point.y();
        }
    }
}

}  // namespace
