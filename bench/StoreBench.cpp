// The store's speed: opening, destroying and saving the store of one million notes against
// reading and writing its bytes, and sorting a folder of 100,000 notes against sorting the same
// pointers by their bytes.

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VM/TVMFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchRegister.h"
#include "bench/StoreFixtures.h"
#include "platform/TextCompare.h"

namespace {

constexpr int SortedNotes = 100'000;

// A buffer of pages that no one has touched yet, so that reading into it faults each page in,
// as the store's own memory is faulted in when a file is opened at start-up.
class TFreshBuffer {
public:
    explicit TFreshBuffer(std::size_t size)
        : size_(size),
          data_(static_cast<char*>(
              ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {
        if (data_ == MAP_FAILED) {
            throw std::runtime_error("no memory for a buffer");
        }
    }
    ~TFreshBuffer() { ::munmap(data_, size_); }
    TFreshBuffer(const TFreshBuffer&) = delete;
    TFreshBuffer& operator=(const TFreshBuffer&) = delete;

    char* Data() const { return data_; }

private:
    std::size_t size_;
    char* data_;
};

// One `read` of the whole file into a fresh buffer.
std::unique_ptr<TFreshBuffer> ReadWholeFile(const std::string& path) {
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (handle < 0 || ::fstat(handle, &info) != 0) {
        throw std::runtime_error("cannot read " + path);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    auto buffer = std::make_unique<TFreshBuffer>(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(handle, buffer->Data() + done, size - done);
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(handle);
    benchmark::DoNotOptimize(buffer->Data()[size - 1]);
    return buffer;
}

// Gives the memory that the last benchmark step freed back to the system, so that the next
// step starts, like the program, with memory that must be faulted in.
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

void BM_ReadFile(benchmark::State& state) {
    TBenchClock clock(state);
    for (auto _ : state) {
        clock.Start();
        const auto buffer = ReadWholeFile(BenchInputs().BigStore.Path);
        clock.Stop();
    }
}

void BM_Open(benchmark::State& state) {
    TBenchClock clock(state);
    for (auto _ : state) {
        auto file = std::make_unique<TVestamoorFile>(nullptr);
        clock.Start();
        file->Open(BenchInputs().BigStore.Path);
        clock.Stop();
        file.reset();
        ReturnFreedMemory();
    }
}

void BM_DestroyTree(benchmark::State& state) {
    TBenchClock clock(state);
    for (auto _ : state) {
        auto file = std::make_unique<TVestamoorFile>(nullptr);
        file->Open(BenchInputs().BigStore.Path);
        clock.Start();
        file.reset();
        clock.Stop();
        ReturnFreedMemory();
    }
}

// Both sides make a new file, write the bytes, wait for the disk and put the file in place by
// a rename, which is what a durable save does.
void BM_WriteFile(benchmark::State& state) {
    const std::string bytes = FileBytes(BenchInputs().BigStore.Path);
    const std::string target = BenchInputs().Scratch + "/Written.VMF";
    const std::string temp = BenchInputs().Scratch + "/.Written.tmp";
    TBenchClock clock(state);
    for (auto _ : state) {
        clock.Start();
        const int handle = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (handle < 0 ||
            ::write(handle, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            state.SkipWithError("cannot write");
            break;
        }
        ::fsync(handle);
        ::close(handle);
        ::rename(temp.c_str(), target.c_str());
        clock.Stop();
    }
}

void BM_SaveToFile(benchmark::State& state) {
    TVestamoorFile file(nullptr);
    file.Open(BenchInputs().BigStore.Path);
    const std::string target = BenchInputs().Scratch + "/Saved.VMF";
    TBenchClock clock(state);
    for (auto _ : state) {
        clock.Start();
        file.SaveToFile(target);
        clock.Stop();
    }
}

// A folder of 100,000 notes with the texts of the store and stamps in no relation to them, so
// that sorting by stamp scrambles the order again before every sort by text.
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
    std::vector<TVMNote*> Notes() {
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

TSortFolder& SortFolder() {
    static TSortFolder folder;
    return folder;
}

void BM_Sort(benchmark::State& state) {
    TVMFolder& folder = SortFolder().Folder();
    TBenchClock clock(state);
    for (auto _ : state) {
        folder.Sort(2);
        clock.Start();
        folder.Sort(1);
        clock.Stop();
    }
}

void BM_SortFloor(benchmark::State& state) {
    const std::vector<TVMNote*> start = SortFolder().Notes();
    TBenchClock clock(state);
    for (auto _ : state) {
        std::vector<TVMNote*> notes = start;
        clock.Start();
        std::sort(notes.begin(), notes.end(),
                  [](const TVMNote* a, const TVMNote* b) { return a->Text() < b->Text(); });
        clock.Stop();
        benchmark::DoNotOptimize(notes.data());
    }
}

// The sort as it is written in the description of the store: the full comparison of the two
// texts on every step.
void BM_SortCompareEach(benchmark::State& state) {
    const std::vector<TVMNote*> start = SortFolder().Notes();
    TBenchClock clock(state);
    for (auto _ : state) {
        std::vector<TVMNote*> notes = start;
        clock.Start();
        std::sort(notes.begin(), notes.end(), [](const TVMNote* a, const TVMNote* b) {
            return AnsiCompareText(a->Text(), b->Text()) < 0;
        });
        clock.Stop();
        benchmark::DoNotOptimize(notes.data());
    }
}

// The store's part of the start-up: the root with its trash and every file of the data
// folder, against reading those files.
void BM_LoadDirectory(benchmark::State& state) {
    DataDir = BenchInputs().Scratch;
    TBenchClock clock(state);
    for (auto _ : state) {
        clock.Start();
        auto root = std::make_unique<TVestamoor>();
        root->LoadDirectory(BenchInputs().DataFolder);
        clock.Stop();
        root.reset();
        ReturnFreedMemory();
    }
}

void BM_ReadDataFolder(benchmark::State& state) {
    TBenchClock clock(state);
    for (auto _ : state) {
        // The buffers are all kept until the end, as the store keeps what it read.
        std::vector<std::unique_ptr<TFreshBuffer>> buffers;
        buffers.reserve(BenchInputs().DataFiles.size());
        clock.Start();
        for (const TStoreFileFacts& file : BenchInputs().DataFiles) {
            buffers.push_back(ReadWholeFile(file.Path));
        }
        clock.Stop();
    }
}

}  // namespace

VESTAMOOR_BENCH(BM_ReadFile, 5);
VESTAMOOR_BENCH(BM_Open, 5);
VESTAMOOR_BENCH(BM_DestroyTree, 3);
VESTAMOOR_BENCH(BM_WriteFile, 3);
VESTAMOOR_BENCH(BM_SaveToFile, 3);
VESTAMOOR_BENCH(BM_Sort, 5);
VESTAMOOR_BENCH(BM_SortFloor, 5);
BENCHMARK(BM_SortCompareEach)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
VESTAMOOR_BENCH(BM_LoadDirectory, 3);
VESTAMOOR_BENCH(BM_ReadDataFolder, 3);
