#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>
#include <span>

#include "metafile/Metafile.h"
#include "metafile/TMetafileLimits.h"
#include "tests/metafile/TPictureDifference.h"

namespace {

// Metafiles written by the programs people use, each against its writer's own picture of the
// same source (scripts/metafile-corpus makes both). The limits are what the player meets today
// with a little room; a fault in any part of it that these files use makes one of them differ
// more. A reference may be a pixel or two smaller than the metafile, whose writer rounded its
// frame up, or a pixel larger, where the writer rounded its frame down.
struct TCorpusFile {
    const char* Metafile;
    const char* Reference;
    double MaxMean;
    int MaxDifferingTiles;
};

// The first corpus, the fuzz target's seeds: Inkscape, LibreOffice Draw, gnuplot and pstoedit.
constexpr TCorpusFile CorpusFiles[] = {
    {"inkscape-poster.emf", "inkscape-poster", 2.7, 61},
    {"inkscape-poster.wmf", "inkscape-poster", 3.2, 78},
    {"inkscape-poster-paths.emf", "inkscape-poster", 2.3, 38},
    {"inkscape-cyrillic.emf", "inkscape-cyrillic", 5.8, 156},
    {"inkscape-cyrillic.wmf", "inkscape-cyrillic", 11.7, 288},
    {"inkscape-cyrillic-paths.emf", "inkscape-cyrillic", 3.3, 80},
    {"libreoffice-diagram.emf", "libreoffice-diagram", 8.0, 246},
    {"libreoffice-diagram.wmf", "libreoffice-diagram", 8.0, 246},
    {"libreoffice-letter.emf", "libreoffice-letter", 4.1, 165},
    {"libreoffice-letter.wmf", "libreoffice-letter", 4.1, 165},
    {"gnuplot-bars.emf", "gnuplot-bars", 17.4, 1335},
    {"gnuplot-lines.emf", "gnuplot-lines", 10.3, 828},
    {"gnuplot-surface.emf", "gnuplot-surface", 7.3, 376},
    {"pstoedit-rosette.emf", "pstoedit-rosette", 6.8, 190},
};

// The second corpus, of writers Debian ships: fig2dev, LibreOffice's pages of gradients, Impress
// slides and Calc charts, and Java2D figures through FreeHEP's writer. The WMF of the CJK slide
// is also there without the EMF it carries, so that its records in fonts of the East Asian
// character sets are drawn.
constexpr TCorpusFile WriterFiles[] = {
    {"xfig-shapes.emf", "xfig-shapes", 14.0, 1158},
    {"xfig-diagram.emf", "xfig-diagram", 12.3, 341},
    {"libreoffice-gradients.emf", "libreoffice-gradients", 1.8, 162},
    {"libreoffice-gradients.wmf", "libreoffice-gradients", 1.6, 90},
    {"libreoffice-radial-page.emf", "libreoffice-radial-page", 1.1, 2},
    {"libreoffice-radial-page.wmf", "libreoffice-radial-page", 1.0, 2},
    {"impress-radial-slide.emf", "impress-radial-slide", 1.8, 63},
    {"impress-radial-slide.wmf", "impress-radial-slide", 1.8, 63},
    {"impress-cjk-slide.emf", "impress-cjk-slide", 1.3, 139},
    {"impress-cjk-slide.wmf", "impress-cjk-slide", 1.3, 139},
    {"impress-cjk-slide-records.wmf", "impress-cjk-slide", 1.9, 377},
    {"impress-translucent-slide.emf", "impress-translucent-slide", 1.4, 116},
    {"impress-translucent-slide.wmf", "impress-translucent-slide", 1.4, 116},
    {"calc-bars.emf", "calc-bars", 1.7, 30},
    {"calc-bars.wmf", "calc-bars", 1.7, 30},
    {"calc-lines.emf", "calc-lines", 2.7, 54},
    {"calc-lines.wmf", "calc-lines", 2.7, 54},
    {"calc-pie.emf", "calc-pie", 0.6, 4},
    {"calc-pie.wmf", "calc-pie", 0.6, 4},
    {"freehep-dots.emf", "freehep-dots", 4.3, 107},
    {"freehep-transforms.emf", "freehep-transforms", 3.7, 95},
    {"freehep-chart.emf", "freehep-chart", 3.6, 148},
};

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Draws every file of a corpus and holds it to its limits. It prints what each file costs of
// the paint budget, too, which shows how near the heaviest real files come to being refused.
void ExpectDrawnAsTheirWritersDrawThem(const QString& folder, std::span<const TCorpusFile> files) {
    std::printf("%-30s %9s %6s %12s %7s\n", "metafile", "size", "mean", "tiles", "budget");
    for (const TCorpusFile& file : files) {
        const QString name = QString::fromLatin1(file.Metafile);
        const QByteArray bytes = ReadFile(folder + QStringLiteral("/") + name);
        ASSERT_FALSE(bytes.isEmpty()) << file.Metafile;
        const QImage reference(QStringLiteral(VESTAMOOR_TEST_DATA_DIR "/metafile-references/") +
                               QString::fromLatin1(file.Reference) + QStringLiteral(".png"));
        ASSERT_FALSE(reference.isNull()) << file.Reference;
        double work = 0;
        const QImage ours = name.endsWith(QLatin1String(".wmf")) ? Metafile::RenderWmf(bytes, work)
                                                                 : Metafile::RenderEmf(bytes, work);
        const QSize extra = ours.size() - reference.size();
        EXPECT_TRUE(extra.width() >= -1 && extra.width() <= 4 && extra.height() >= -1 &&
                    extra.height() <= 4)
            << file.Metafile << ": " << ours.width() << "x" << ours.height() << " against "
            << reference.width() << "x" << reference.height();
        const TPictureDifference difference = TPictureDifference::Of(ours, reference);
        std::printf("%-30s %4dx%-4d %6.2f %5d/%-6d %5.1f%%\n", file.Metafile, ours.width(),
                    ours.height(), difference.Mean, difference.DifferingTiles, difference.Tiles,
                    100 * work / TMetafileLimits::MaxWork);
        EXPECT_LE(difference.Mean, file.MaxMean) << file.Metafile;
        EXPECT_LE(difference.DifferingTiles, file.MaxDifferingTiles) << file.Metafile;
    }
}

TEST(MetafileCorpusTest, EveryFileIsDrawnAsItsWriterDrawsIt) {
    ExpectDrawnAsTheirWritersDrawThem(QStringLiteral(VESTAMOOR_METAFILE_CORPUS_DIR), CorpusFiles);
}

TEST(MetafileCorpusTest, EveryFileOfTheWritersDebianShipsIsDrawnAsItsWriterDrawsIt) {
    ExpectDrawnAsTheirWritersDrawThem(QStringLiteral(VESTAMOOR_METAFILE_WRITERS_DIR), WriterFiles);
}

}  // namespace
