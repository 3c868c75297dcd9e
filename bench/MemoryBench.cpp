#include "bench/MemoryBench.h"

#include <QApplication>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VM/TVMFolder.h"
#include "VM/TVestamoorFile.h"
#include "bench/FreshProcess.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTable.h"
#include "bench/TExpandFixture.h"
#include "bench/TInterleavedRun.h"
#include "bench/TListModelPeer.h"
#include "bench/TParseFloor.h"
#include "bench/TStandardItemPeer.h"

namespace {

// A line of /proc/self/status, in bytes: "VmRSS" is what is resident now, "VmHWM" the most
// that was resident since the last reset.
double StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stod(line.substr(field.size() + 1)) * 1024;
        }
    }
    return 0;
}

double ResidentBytes() {
    return StatusBytes("VmRSS");
}

// Makes the high-water mark start again from what is resident now.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakBytes() {
    return StatusBytes("VmHWM");
}

std::vector<std::string> TextsOf(const TVMFolder& folder) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(folder.NoteCount()));
    for (int i = 0; i < folder.NoteCount(); ++i) {
        texts.emplace_back(folder.Notes(i)->Text());
    }
    return texts;
}

// The resident bytes per note of an opened store file.
double StoreBytes(const std::string& path, int notes) {
    auto file = std::make_unique<TVestamoorFile>(nullptr);
    const double before = ResidentBytes();
    file->Open(path);
    return (ResidentBytes() - before) / notes;
}

// The resident bytes per note of the parse floor's tree of the same file.
double FloorBytes(const std::string& path, int notes) {
    TParseFloor floor;
    const double before = ResidentBytes();
    floor.Read(path);
    return (ResidentBytes() - before) / notes;
}

// The resident bytes per note of a peer built over `texts`, then the peak bytes per row that
// its expand adds.
template <typename TPeer>
double PeerBytes(const std::vector<std::string>& texts, bool expand) {
    const double before = ResidentBytes();
    TPeer peer(texts);
    if (!expand) {
        return (ResidentBytes() - before) / static_cast<double>(texts.size());
    }
    ResetPeak();
    const double start = ResidentBytes();
    peer.Expand();
    return (PeakBytes() - start) / static_cast<double>(texts.size());
}

// The peak bytes per row that the program's expand of the folder adds.
double ExpandBytes(const std::string& path, int notes) {
    TExpandFixture fixture(path);
    ResetPeak();
    const double start = ResidentBytes();
    fixture.View().Expand(TExpandFixture::FolderRow);
    return (PeakBytes() - start) / notes;
}

}  // namespace

int MemoryChildMain(int argc, char** argv, const std::string& side, const std::string& fixtures) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string big = fixtures + "/Million.VMF";
    const std::string folder = fixtures + "/Folder.VMF";
    const int notes = 1'000'000;
    double figure = -1;
    if (side == "store") {
        figure = StoreBytes(big, notes);
    } else if (side == "floor") {
        figure = FloorBytes(big, notes);
    } else if (side == "expand") {
        figure = ExpandBytes(folder, notes);
    } else {
        TVestamoorFile file(nullptr);
        file.Open(folder);
        const std::vector<std::string> texts = TextsOf(file);
        file.Clear();
        const bool expand = side.rfind("expand.", 0) == 0;
        if (side.find("items") != std::string::npos) {
            figure = PeerBytes<TStandardItemPeer>(texts, expand);
        } else {
            figure = PeerBytes<TListModelPeer>(texts, expand);
        }
    }
    std::printf("%.3f\n", figure);
    return figure < 0 ? 1 : 0;
}

namespace {

void MeasureMemory(TBenchTable& table, const std::string& fixtures) {
    const TStoreFileFacts& store = BenchInputs().BigStore;
    table.SetFigure("mem.store", {InFreshProcess({"--memory", "store", fixtures})}, "B/note");
    table.SetFigure("mem.file", {static_cast<double>(store.NoteBytes) / store.Notes}, "B/note");
    table.SetFigure("mem.floor", {InFreshProcess({"--memory", "floor", fixtures})}, "B/note");
    for (const char* side :
         {"peer.items", "peer.model", "expand", "expand.peer.items", "expand.peer.model"}) {
        std::fprintf(stderr, "bench: memory of %s\n", side);
        const std::string key = std::string("mem.") + side;
        const bool perRow = std::string(side).rfind("expand", 0) == 0;
        table.SetFigure(key, {InFreshProcess({"--memory", side, fixtures})},
                        perRow ? "B/row" : "B/note");
    }
}

void BM_Memory(benchmark::State& state) {
    for (auto _ : state) {
        MeasureMemory(BenchTable(), BenchInputs().Fixtures);
        state.SetIterationTime(0);
    }
}

}  // namespace

VESTAMOOR_INTERLEAVED(BM_Memory);
