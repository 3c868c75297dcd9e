// Expanding a folder in a view of 400 x 600 pixels until its first paint: a folder of 100,000
// ordinary notes against the floor (the same notes sorted by their bytes with prefix keys,
// inserted into a row list and the view painted), against folders where every note holds "№"
// (within its text, and at its start), and against two peers written with Qt's own classes;
// collapsing it again; a folder of 1,000,000 notes against its floor; and the first expand in a
// fresh process against the expand of the same folder in this one, warmed by the rounds before.
// Every side of a comparison runs in the same rounds.

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "VM/TVMFolder.h"
#include "VM/TVestamoorFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchGui.h"
#include "bench/ExpandBench.h"
#include "bench/FreshProcess.h"
#include "bench/PrefixSort.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTable.h"
#include "bench/TExpandFixture.h"
#include "bench/TInterleavedRun.h"
#include "bench/TListModelPeer.h"
#include "bench/TStandardItemPeer.h"

namespace {

constexpr int FolderNotes = 100'000;
constexpr std::uint64_t Seed = 77;
// A client area 600 pixels high shows 31 rows of 19 pixels; a collapsed store shows its six.
constexpr int PageRows = 30;
constexpr int CollapsedRows = 6;

struct TOrdinaryFolder : TExpandFixture {
    TOrdinaryFolder() : TExpandFixture(NoteTexts(FolderNotes, Seed)) {}
};

struct TNumberedFolder : TExpandFixture {
    TNumberedFolder() : TExpandFixture(NoteTexts(FolderNotes, Seed, TNumbering::EveryNote)) {}
};

struct TNumberFirstFolder : TExpandFixture {
    TNumberFirstFolder()
        : TExpandFixture(NoteTexts(FolderNotes, Seed, TNumbering::EveryNoteFirst)) {}
};

struct TBigFolder : TExpandFixture {
    TBigFolder() : TExpandFixture(BenchInputs().BigFolder.Path) {}
};

// The folder of 100,000 notes read from its store file, as the program reads its notes: the
// first expand in a fresh process and the warm expand it is held against show the same folder.
struct TReadFolder : TExpandFixture {
    explicit TReadFolder(const std::string& fixtures) : TExpandFixture(ReadFolderPath(fixtures)) {}
    TReadFolder() : TReadFolder(BenchInputs().Fixtures) {}
};

struct TItemPeer : TStandardItemPeer {
    TItemPeer() : TStandardItemPeer(NoteTexts(FolderNotes, Seed)) {}
};

struct TModelPeer : TListModelPeer {
    TModelPeer() : TListModelPeer(NoteTexts(FolderNotes, Seed)) {}
};

// The hardware's share of an expand: the notes of the fixture's folder, from a scrambled
// order, sorted by their bytes with prefix keys and written into a row list below the
// folder's row (whose room a view keeps from one expand to the next, as the program's does),
// and the view, which shows the expanded folder, painted once.
class TExpandFloor {
public:
    explicit TExpandFloor(TExpandFixture& fixture) : fixture_(fixture) {
        fixture.Collapse();
        collapsed_ = fixture.View().Rows();
        scrambled_ = fixture.ScrambledNotes();
    }

    double Measure() {
        fixture_.Expand();
        std::vector<TVMNote*> rows = collapsed_;
        rows.reserve(collapsed_.size() + scrambled_.size());
        const double took = Milliseconds([&] {
            const auto at = TExpandFixture::FolderRow + 1;
            rows.insert(rows.begin() + at, scrambled_.size(), nullptr);
            SortByBytes(scrambled_, rows.data() + at);
            fixture_.View().viewport()->repaint();
        });
        ExpectPainted(fixture_.View(), PageRows);
        return took;
    }

private:
    TExpandFixture& fixture_;
    std::vector<TVMNote*> collapsed_;
    std::vector<TVMNote*> scrambled_;
};

double TimedCollapse(TExpandFixture& fixture) {
    fixture.Expand();
    const double took = Milliseconds([&] { fixture.View().Collapse(TExpandFixture::FolderRow); });
    ExpectPainted(fixture.View(), CollapsedRows);
    fixture.Settle();
    return took;
}

// The peer the program is held against is the faster of the two.
void FileBestPeer(TBenchTable& table) {
    const bool items = table.Median("expand.peer.items") <= table.Median("expand.peer.model");
    table.Alias("expand.peer.best", items ? "expand.peer.items" : "expand.peer.model");
    table.AddNote(std::string("Best peer of the expand: ") +
                  (items ? "the QStandardItemModel" : "the model of its own") + ".");
}

void BM_Expand100k(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        TExpandFixture& ordinary = GuiFixture<TOrdinaryFolder>();
        TExpandFixture& numbered = GuiFixture<TNumberedFolder>();
        TExpandFixture& numberFirst = GuiFixture<TNumberFirstFolder>();
        auto floor = std::make_shared<TExpandFloor>(ordinary);
        run.Add("expand", [&ordinary] { return ordinary.TimedExpand(); });
        run.Add("collapse", [&ordinary] { return TimedCollapse(ordinary); });
        run.Add("expand.floor", [floor] { return floor->Measure(); });
        run.Add("expand.numbered", [&numbered] { return numbered.TimedExpand(); });
        run.Add("expand.number-first", [&numberFirst] { return numberFirst.TimedExpand(); });
        run.Add("expand.peer.items", [] { return GuiFixture<TItemPeer>().TimedExpand(); });
        run.Add("expand.peer.model", [] { return GuiFixture<TModelPeer>().TimedExpand(); });
    });
    if (BenchTable().HasFigure("expand.peer.items") &&
        BenchTable().HasFigure("expand.peer.model")) {
        FileBestPeer(BenchTable());
    }
}

void BM_Expand1M(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        TExpandFixture& big = GuiFixture<TBigFolder>();
        auto floor = std::make_shared<TExpandFloor>(big);
        run.Add("expand.1M", [&big] { return big.TimedExpand(); });
        run.Add("expand.1M.floor", [floor] { return floor->Measure(); });
    });
    // The million rows go before the next benchmarks.
    ReleaseGuiFixture<TBigFolder>();
}

void BM_FirstExpand(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        run.Add("expand.first", [] {
            return InFreshProcess({"--first-expand", BenchInputs().Fixtures});
        });
        run.Add("expand.warm", [] { return GuiFixture<TReadFolder>().TimedExpand(); });
    });
}

}  // namespace

int FirstExpandChildMain(int argc, char** argv, const std::string& fixtures) {
    QApplication app(argc, argv);
    // The store root of the fixture keeps its trash beside the parent's.
    DataDir = fixtures + "/scratch";
    // The parent's locale: the sort keys are learnt for it at the first sort.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    double took = -1;
    {
        TReadFolder folder(fixtures);
        took = folder.TimedExpand();
    }
    std::printf("%.3f\n", took);
    return 0;
}

VESTAMOOR_INTERLEAVED(BM_Expand100k);
VESTAMOOR_INTERLEAVED(BM_Expand1M);
VESTAMOOR_INTERLEAVED(BM_FirstExpand);
