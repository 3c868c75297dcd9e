// The store's own figures: opening and destroying the store of one million notes against
// reading its bytes into fresh pages of the size the store's heap uses, saving it against
// writing the same bytes with the same fsync, and sorting a folder of 100,000 notes against
// sorting the same notes by their bytes with prefix keys.

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VM/TVMFolder.h"
#include "VM/TVestamoorFile.h"
#include "bench/BenchClock.h"
#include "bench/PrefixSort.h"
#include "bench/SaveFloor.h"
#include "bench/StoreFixtures.h"
#include "bench/TFreshBuffer.h"
#include "bench/TInterleavedRun.h"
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

double ReadBigStore() {
    std::unique_ptr<TFreshBuffer> buffer;
    return Milliseconds([&] { buffer = ReadIntoFreshPages({BenchInputs().BigStore.Path}); });
}

double OpenBigStore() {
    auto file = std::make_unique<TVestamoorFile>(nullptr);
    const double took = Milliseconds([&] { file->Open(BenchInputs().BigStore.Path); });
    file.reset();
    ReturnFreedMemory();
    return took;
}

double DestroyBigStore() {
    auto file = std::make_unique<TVestamoorFile>(nullptr);
    file->Open(BenchInputs().BigStore.Path);
    const double took = Milliseconds([&] { file.reset(); });
    ReturnFreedMemory();
    return took;
}

void BM_Open(benchmark::State& state) {
    RunInterleaved(state, 7, [](TInterleavedRun& run) {
        run.Add("open", OpenBigStore);
        run.Add("open.floor", ReadBigStore);
        run.Add("destroy", DestroyBigStore);
    });
}

void BM_Save(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        auto file = std::make_shared<TVestamoorFile>(nullptr);
        file->Open(BenchInputs().BigStore.Path);
        auto bytes = std::make_shared<std::string>(FileBytes(BenchInputs().BigStore.Path));
        const std::string target = BenchInputs().Scratch + "/Saved.VMF";
        run.Add("save", [file, target] { return Milliseconds([&] { file->SaveToFile(target); }); });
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

VESTAMOOR_INTERLEAVED(BM_Open);
VESTAMOOR_INTERLEAVED(BM_Save);
VESTAMOOR_INTERLEAVED(BM_Sort);
VESTAMOOR_INTERLEAVED(BM_SortCompareEach);
