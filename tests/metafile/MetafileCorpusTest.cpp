#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>

#include "metafile/Metafile.h"
#include "tests/metafile/TPictureDifference.h"

namespace {

// Metafiles written by the programs people use, each against its writer's own picture of the
// same source (scripts/metafile-corpus makes both). The limits are what the player meets today
// with a little room; a fault in any part of it that these files use makes one of them differ
// more. A reference may be a pixel or two smaller than the metafile, whose writer rounded its
// frame up.
struct TCorpusFile {
    const char* Metafile;
    const char* Reference;
    double MaxMean;
    int MaxDifferingTiles;
};

constexpr TCorpusFile CorpusFiles[] = {
    {"inkscape-poster.emf", "inkscape-poster", 2.7, 61},
    {"inkscape-poster.wmf", "inkscape-poster", 3.2, 78},
    {"inkscape-poster-paths.emf", "inkscape-poster", 2.3, 38},
    {"inkscape-cyrillic.emf", "inkscape-cyrillic", 5.8, 156},
    {"inkscape-cyrillic.wmf", "inkscape-cyrillic", 11.6, 288},
    {"inkscape-cyrillic-paths.emf", "inkscape-cyrillic", 3.3, 80},
    {"libreoffice-diagram.emf", "libreoffice-diagram", 8.0, 246},
    {"libreoffice-diagram.wmf", "libreoffice-diagram", 8.0, 246},
    {"libreoffice-letter.emf", "libreoffice-letter", 4.1, 165},
    {"libreoffice-letter.wmf", "libreoffice-letter", 4.1, 165},
    {"gnuplot-bars.emf", "gnuplot-bars", 17.4, 1335},
    {"gnuplot-lines.emf", "gnuplot-lines", 10.3, 828},
    {"gnuplot-surface.emf", "gnuplot-surface", 7.3, 376},
    {"pstoedit-rosette.emf", "pstoedit-rosette", 6.7, 189},
};

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(MetafileCorpusTest, EveryFileIsDrawnAsItsWriterDrawsIt) {
    std::printf("%-28s %8s %7s %12s\n", "metafile", "size", "mean", "tiles");
    for (const TCorpusFile& file : CorpusFiles) {
        const QString name = QString::fromLatin1(file.Metafile);
        const QByteArray bytes = ReadFile(QStringLiteral(VESTAMOOR_METAFILE_CORPUS_DIR "/") + name);
        ASSERT_FALSE(bytes.isEmpty()) << file.Metafile;
        const QImage reference(QStringLiteral(VESTAMOOR_TEST_DATA_DIR "/metafile-references/") +
                               QString::fromLatin1(file.Reference) + QStringLiteral(".png"));
        ASSERT_FALSE(reference.isNull()) << file.Reference;
        const QImage ours = name.endsWith(QLatin1String(".wmf")) ? Metafile::RenderWmf(bytes)
                                                                 : Metafile::RenderEmf(bytes);
        const QSize extra = ours.size() - reference.size();
        EXPECT_TRUE(extra.width() >= 0 && extra.width() <= 4 && extra.height() >= 0 &&
                    extra.height() <= 4)
            << file.Metafile << ": " << ours.width() << "x" << ours.height() << " against "
            << reference.width() << "x" << reference.height();
        const TPictureDifference difference = TPictureDifference::Of(ours, reference);
        std::printf("%-28s %4dx%-4d %6.2f %5d/%-6d\n", file.Metafile, ours.width(), ours.height(),
                    difference.Mean, difference.DifferingTiles, difference.Tiles);
        EXPECT_LE(difference.Mean, file.MaxMean) << file.Metafile;
        EXPECT_LE(difference.DifferingTiles, file.MaxDifferingTiles) << file.Metafile;
    }
}

}  // namespace
