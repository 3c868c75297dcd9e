// The store's own figures: opening the store of one million notes against the parse floor (the
// fastest reader the format's rules allow, TParseFloor), warm and with the file out of the page
// cache, and, for information, against reading its bytes into fresh pages of the size the
// store's heap uses; the page faults of both; destroying the tree; the peers a developer would
// pick (SQLite and QDataStream) loading the same tree; saving it against the write floor (the
// fewest steps that write the same bytes with the same syncs, TWriteFloor) and, for
// information, against writing the file's bytes alone; and sorting a folder of 100,000 notes
// against sorting the same notes by their bytes with prefix keys.

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VM/TVMFolder.h"
#include "VM/TVestamoorFile.h"
#include "bench/BenchClock.h"
#include "bench/FreshProcess.h"
#include "bench/PageCache.h"
#include "bench/PrefixSort.h"
#include "bench/SaveFloor.h"
#include "bench/StoreBench.h"
#include "bench/StoreFixtures.h"
#include "bench/TDataStreamPeer.h"
#include "bench/TFreshBuffer.h"
#include "bench/TInterleavedRun.h"
#include "bench/TParseFloor.h"
#include "bench/TSqlitePeer.h"
#include "bench/TWriteFloor.h"
#include "platform/TextCompare.h"

namespace {

constexpr int SortedNotes = 100'000;

// Gives the memory that the last step freed back to the system, so that the next step
// starts, like the program, with memory that must be faulted in.
void ReturnFreedMemory() {
    ::malloc_trim(0);
}

std::string FileBytes(const std::string& path) {
    std::string bytes(static_cast<std::size_t>(BenchInputs().BigStore.FileBytes), '\0');
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t done = 0;
    while (handle >= 0 && done < bytes.size()) {
        const ssize_t n = ::read(handle, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(handle);
    return bytes;
}

const std::string& BigStorePath() {
    return BenchInputs().BigStore.Path;
}

// The page faults of this process so far.
double PageFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

// Each side makes what it measures inside its time and destroys it outside it, so that the
// figure is the open alone, page faults and all; `faults` gives the faults instead of the time.
double OpenBigStore(bool cold, bool faults = false) {
    if (cold) {
        EvictFromPageCache({BigStorePath()});
    }
    auto file = std::make_unique<TVestamoorFile>(nullptr);
    const double before = PageFaults();
    const double took = Milliseconds([&] { file->Open(BigStorePath()); });
    const double faulted = PageFaults() - before;
    file.reset();
    ReturnFreedMemory();
    return faults ? faulted : took;
}

double ParseBigStore(bool cold, bool faults = false) {
    if (cold) {
        EvictFromPageCache({BigStorePath()});
    }
    auto floor = std::make_unique<TParseFloor>();
    const double before = PageFaults();
    const double took = Milliseconds([&] { floor->Read(BigStorePath()); });
    const double faulted = PageFaults() - before;
    floor.reset();
    return faults ? faulted : took;
}

double ReadBigStore() {
    std::unique_ptr<TFreshBuffer> buffer;
    return Milliseconds([&] { buffer = ReadIntoFreshPages({BigStorePath()}); });
}

double DestroyBigStore() {
    auto file = std::make_unique<TVestamoorFile>(nullptr);
    file->Open(BigStorePath());
    const double took = Milliseconds([&] { file.reset(); });
    ReturnFreedMemory();
    return took;
}

void BM_Open(benchmark::State& state) {
    RunInterleaved(state, 7, [](TInterleavedRun& run) {
        run.Add("open", [] { return OpenBigStore(false); });
        run.Add("open.floor", [] { return ParseBigStore(false); });
        run.Add("open.read", ReadBigStore);
        run.Add("destroy", DestroyBigStore);
    });
}

void BM_OpenFaults(benchmark::State& state) {
    RunInterleaved(state, 3, [](TInterleavedRun& run) {
        run.Add(
            "open.faults", [] { return OpenBigStore(false, true); }, "faults");
        run.Add(
            "open.floor.faults", [] { return ParseBigStore(false, true); }, "faults");
    });
}

void BM_OpenCold(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        run.Add("open.cold", [] { return OpenBigStore(true); });
        run.Add("open.floor.cold", [] { return ParseBigStore(true); });
    });
}

// A load in a fresh process: the peers' loads free millions of small blocks, which would
// slow whatever step comes after them in the same process.
double LoadInFreshProcess(const std::string& what) {
    return InFreshProcess({"--time", what, BenchInputs().Fixtures});
}

void BM_OpenPeers(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        run.Add("peer.open", [] { return LoadInFreshProcess("open"); });
        run.Add("peer.sqlite", [] { return LoadInFreshProcess("sqlite"); });
        run.Add("peer.datastream", [] { return LoadInFreshProcess("datastream"); });
    });
}

void BM_Save(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        auto file = std::make_shared<TVestamoorFile>(nullptr);
        file->Open(BigStorePath());
        auto floor = std::make_shared<TParseFloor>();
        const TFloorFolder* tree = floor->Read(BigStorePath());
        auto bytes = std::make_shared<std::string>(FileBytes(BigStorePath()));
        const std::string target = BenchInputs().Scratch + "/Saved.VMF";
        const std::string floorTarget = BenchInputs().Scratch + "/Floor.VMF";
        run.Add("save", [file, target] { return Milliseconds([&] { file->SaveToFile(target); }); });
        run.Add("save.floor.writer", [floor, tree, floorTarget] {
            return Milliseconds([&] { TWriteFloor::Write(*tree, floorTarget); });
        });
        run.Add("save.floor", [bytes] { return WriteWithFsync(*bytes, true); });
        run.Add("save.floor.one-write", [bytes] { return WriteWithFsync(*bytes, false); });
    });
    ReturnFreedMemory();
}

// A folder of 100,000 notes with stamps in no relation to their texts, so that sorting by
// stamp scrambles the order again before every sort by text.
class TSortFolder {
public:
    TSortFolder() {
        const std::vector<std::string> texts = NoteTexts(SortedNotes, 77);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            TVMNote* note = folder_.NewNote();
            note->SetText(texts[i]);
            note->SetStamp(36000.0 + static_cast<double>((i * 7919) % texts.size()));
        }
    }

    TVMFolder& Folder() { return folder_; }

    /// The notes in the order in which the sort by stamp leaves them.
    std::vector<TVMNote*> Scrambled() {
        folder_.Sort(2);
        std::vector<TVMNote*> notes;
        for (int i = 0; i < folder_.NoteCount(); ++i) {
            notes.push_back(folder_.Notes(i));
        }
        return notes;
    }

private:
    TVMFolder folder_;
};

void BM_Sort(benchmark::State& state) {
    RunInterleaved(state, 7, [](TInterleavedRun& run) {
        auto folder = std::make_shared<TSortFolder>();
        auto scrambled = std::make_shared<std::vector<TVMNote*>>(folder->Scrambled());
        run.Add("sort", [folder] {
            folder->Folder().Sort(2);
            return Milliseconds([&] { folder->Folder().Sort(1); });
        });
        run.Add("sort.floor", [scrambled] {
            std::vector<TVMNote*> sorted(scrambled->size());
            return Milliseconds([&] { SortByBytes(*scrambled, sorted.data()); });
        });
    });
}

// The sort as it is written in the description of the store: the full comparison of the two
// texts on every step. It takes seconds: one round.
void BM_SortCompareEach(benchmark::State& state) {
    RunInterleaved(state, 1, [](TInterleavedRun& run) {
        auto folder = std::make_shared<TSortFolder>();
        run.Add("sort.compare-each", [folder] {
            std::vector<TVMNote*> notes = folder->Scrambled();
            return Milliseconds([&] {
                std::sort(notes.begin(), notes.end(), [](const TVMNote* a, const TVMNote* b) {
                    return AnsiCompareText(a->Text(), b->Text()) < 0;
                });
            });
        });
    });
}

}  // namespace

int TimedChildMain(const std::string& what, const std::string& fixtures) {
    double took = -1;
    if (what == "open") {
        TVestamoorFile file(nullptr);
        took = Milliseconds([&] { file.Open(fixtures + "/Million.VMF"); });
    } else if (what == "sqlite" || what == "datastream") {
        std::unique_ptr<TPeerFolder> tree;
        took = Milliseconds([&] {
            tree = what == "sqlite" ? TSqlitePeer::Load(fixtures + "/Million.sqlite")
                                    : TDataStreamPeer::Load(fixtures + "/Million.qds");
        });
    } else if (what == "parse-datafolder") {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolderOf(fixtures))) {
            paths.push_back(entry.path().string());
        }
        std::sort(paths.begin(), paths.end());
        TParseFloor floor;
        took = Milliseconds([&] {
            for (const std::string& path : paths) {
                floor.Read(path);
            }
        });
    }
    std::printf("%.3f\n", took);
    return took < 0 ? 1 : 0;
}

VESTAMOOR_INTERLEAVED(BM_Open);
VESTAMOOR_INTERLEAVED(BM_OpenFaults);
VESTAMOOR_INTERLEAVED(BM_OpenCold);
VESTAMOOR_INTERLEAVED(BM_OpenPeers);
VESTAMOOR_INTERLEAVED(BM_Save);
VESTAMOOR_INTERLEAVED(BM_Sort);
VESTAMOOR_INTERLEAVED(BM_SortCompareEach);
