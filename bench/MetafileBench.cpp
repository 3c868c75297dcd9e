/*
 * Times the metafile player on a fixed list of files and names the table rows that compare those
 * times. The file list drives both halves: AddMetafileRows builds a row's keys from it, and
 * BM_Metafile registers its measurements under the same keys, so the two must spell them alike.
 * Each file is set against the floor picture, and a file with a peer point count also against Qt's
 * own fill of a zig-zag with that many points.
 */
#include "bench/MetafileBench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/TBenchTable.h"
#include "bench/TInterleavedRun.h"
#include "fuzz/generators/HostileMetafiles.h"
#include "metafile/Metafile.h"
#include "platform/EInvalidGraphic.h"

namespace {

using TGoal = TBenchTable::TGoal;

constexpr int Runs = 5;
constexpr int Side = 4096;

struct TFile {
    const char* Name;
    const char* What;
    /// The points of the zig-zag that Qt draws as the peer; 0 for files without one.
    int PeerPoints;
};

// The peer's key holds only the point count, so each nonzero count stands once: the WMF file of
// 100 points has 0 because the EMF file already brings "metafile.peer.100".
constexpr TFile Files[] = {
    {"hostile-zigzag-100-points.emf", "zig-zag fill, 100 points", 100},
    {"hostile-zigzag-100-points.wmf", "zig-zag fill, 100 points, WMF", 0},
    {"hostile-zigzag-300-points.emf", "zig-zag fill, 300 points", 300},
    {"hostile-zigzag-1000-points.emf", "zig-zag fill, 1,000 points", 0},
    {"hostile-star-300-points-clip.emf", "star clip, 300 points", 0},
    {"hostile-star-1000-points-clip.emf", "star clip, 1,000 points", 0},
    {"hostile-200-rotated-texts-4000-pixels.emf", "200 texts of 4,000 pixels", 0},
    {"hostile-polyline-100000-points.emf", "polyline, 100,000 points", 0},
};

// A file that cannot be opened gives empty bytes, not an error.
QByteArray Read(const std::string& name) {
    QFile file(QString::fromStdString(std::string(VESTAMOOR_METAFILE_CORPUS_DIR "/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The picture that a file gives, or the refusal; both end the player's work.
void Render(const QByteArray& bytes, bool wmf) {
    // Only EInvalidGraphic counts as a finished run; other exceptions pass to the caller.
    try {
        const QImage image = wmf ? Metafile::RenderWmf(bytes) : Metafile::RenderEmf(bytes);
        (void)image;
    } catch (const EInvalidGraphic&) {
    }
}

// Qt's painter filling a zig-zag polygon without anti-aliasing on an image of the same size.
void QtZigZag(int points) {
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPolygonF zigzag;
    for (int i = 0; i < points; ++i) {
        // Multiplying before the integer division puts the last point exactly on the right edge:
        // with 100 points, i = 1 gives x = 4095 / 99 = 41 and i = 99 gives 4095. Even points lie
        // on the top edge, odd ones on the bottom.
        zigzag << QPointF(i * (Side - 1) / (points - 1), i % 2 == 0 ? 0 : Side - 1);
    }
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(zigzag);
    path.closeSubpath();
    painter.fillPath(path, Qt::blue);
}

double Milliseconds(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    // Nanoseconds keep the fraction: 2,500,000 ns gives 2.5.
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

void AddMetafileRows(TBenchTable& table) {
    for (const TFile& file : Files) {
        table.AddRow({"metafile", file.What, std::string("metafile.") + file.Name, "metafile.floor",
                      "one fill of the image", TGoal::AtMost, 15});
        // Such a file gets a second row under the same measured key, with the peer as its
        // reference and no goal.
        if (file.PeerPoints > 0) {
            table.AddRow({"metafile", file.What, std::string("metafile.") + file.Name,
                          std::string("metafile.peer.") + std::to_string(file.PeerPoints),
                          "Qt, not anti-aliased", TGoal::None, 0});
        }
    }
}

namespace {

// Each file, the floor and the peers run in turn in every round.
void BM_Metafile(benchmark::State& state) {
    RunInterleaved(state, Runs, [](TInterleavedRun& run) {
        const std::string filled = FilledPicture();
        // The size is passed so that zero bytes in the picture do not end it; the array holds its
        // own copy.
        const QByteArray floor(filled.data(), static_cast<qsizetype>(filled.size()));
        for (const TFile& file : Files) {
            const QByteArray bytes = Read(file.Name);
            const bool wmf = std::string(file.Name).find(".wmf") != std::string::npos;
            // Captured by value, so the callable does not depend on this loop's locals; the file
            // was read beforehand and reading is not timed.
            run.Add(std::string("metafile.") + file.Name,
                    [bytes, wmf] { return Milliseconds([&] { Render(bytes, wmf); }); });
            if (file.PeerPoints > 0) {
                const int points = file.PeerPoints;
                run.Add("metafile.peer." + std::to_string(points),
                        [points] { return Milliseconds([&] { QtZigZag(points); }); });
            }
        }
        run.Add("metafile.floor", [floor] { return Milliseconds([&] { Render(floor, false); }); });
        BenchTable().AddNote(
            "Metafiles: the hostile files of the fuzz corpus, pictures of 4096 x 4096 pixels, "
            "each drawn or refused; the floor draws one rectangle over the same picture, the "
            "peer fills the same zig-zag with Qt's painter without anti-aliasing.");
    });
}

}  // namespace

VESTAMOOR_INTERLEAVED(BM_Metafile);
