#include "VMEdit/TStoreEncoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "VM/TVestamoorFile.h"
#include "VMEdit/TPieceStream.h"

namespace {

// One part of a file's record in the order of the file: the head of a folder (its note part,
// notes and sub-folder count), or the whole record of one of its sub-folders.
struct TSegment {
    TVMFolder* Folder;
    int Index;  // -1 for the head
    long long Items;
};

// Cuts the record of `folder` into segments of at most about `most` items: a sub-folder that
// holds more is cut again, into its head and its own sub-folders' records.
void Cut(TVMFolder* folder, long long most, std::vector<TSegment>& segments) {
    // The folders still to cut, the next sub-folder of each, kept on the heap for any depth.
    std::vector<std::pair<TVMFolder*, int>> pending{{folder, 0}};
    segments.push_back({folder, -1, 1 + folder->NoteCount()});
    while (!pending.empty()) {
        auto& [current, next] = pending.back();
        if (next >= current->FolderCount()) {
            pending.pop_back();
            continue;
        }
        const int index = next++;
        TVMFolder* sub = current->Folders(index);
        const long long items = 1 + std::max(0, sub->TotalCount());
        if (items <= most || sub->FolderCount() == 0) {
            segments.push_back({current, index, items});
            continue;
        }
        segments.push_back({sub, -1, 1 + sub->NoteCount()});
        pending.emplace_back(sub, 0);
    }
}

// Groups the segments into runs of whole segments, each the first segment and the one after
// its last. The first runs are short, so that the writer has bytes almost at once; they grow
// to `most` items, which the threads make faster than the disk takes them.
std::vector<std::pair<std::size_t, std::size_t>> Runs(const std::vector<TSegment>& segments,
                                                      long long most) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    long long share = std::max(1LL, most / 32);
    std::size_t begin = 0;
    long long filled = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        filled += segments[i].Items;
        if (filled >= share) {
            runs.emplace_back(begin, i + 1);
            begin = i + 1;
            filled = 0;
            share = std::min(most, share * 2);
        }
    }
    if (begin < segments.size()) {
        runs.emplace_back(begin, segments.size());
    }
    return runs;
}

void Write(const TSegment& segment, TStream& stream) {
    if (segment.Index < 0) {
        segment.Folder->SaveRecordHead(stream);
    } else {
        segment.Folder->SaveFolderRecord(segment.Index, stream);
    }
}

// The runs of one file, made by the worker threads in any order and handed on in theirs.
class TRunBoard {
public:
    TRunBoard(std::vector<TSegment> segments, long long most, TPiecePool* pool)
        : segments_(std::move(segments)),
          runs_(Runs(segments_, most)),
          done_(runs_.size(), false),
          failures_(runs_.size()) {
        for (std::size_t run = 0; run < runs_.size(); ++run) {
            parts_.push_back(std::make_unique<TPieceStream>(pool));
        }
    }

    // A worker takes the next run nobody took, until none is left. Each segment is written by
    // one thread, and only the flags of its own folders change.
    void Work() {
        for (;;) {
            const std::size_t run = next_.fetch_add(1);
            if (run >= runs_.size()) {
                return;
            }
            try {
                for (std::size_t i = runs_[run].first; i < runs_[run].second; ++i) {
                    Write(segments_[i], *parts_[run]);
                }
            } catch (...) {
                failures_[run] = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex_);
                done_[run] = true;
            }
            finished_.notify_all();
        }
    }

    // Hands each run on to `stream` as soon as it and those before it are made.
    void HandOn(TPieceStream& stream) {
        for (std::size_t run = 0; run < runs_.size(); ++run) {
            std::unique_lock lock(mutex_);
            finished_.wait(lock, [&] { return static_cast<bool>(done_[run]); });
            lock.unlock();
            if (failures_[run] != nullptr) {
                // The workers take what is left and stop; the failure is the caller's.
                next_ = runs_.size();
                return;
            }
            stream.Append(parts_[run]->TakePieces());
        }
    }

    void Rethrow() const {
        for (const std::exception_ptr& failure : failures_) {
            if (failure != nullptr) {
                std::rethrow_exception(failure);
            }
        }
    }

private:
    const std::vector<TSegment> segments_;
    const std::vector<std::pair<std::size_t, std::size_t>> runs_;
    std::vector<std::unique_ptr<TPieceStream>> parts_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<bool> done_;
    std::vector<std::exception_ptr> failures_;
};

}  // namespace

void TStoreEncoder::Encode(TVestamoorFile& file, TPieceStream& stream) {
    const unsigned threads =
        std::min(std::max(1u, std::thread::hardware_concurrency()), MostThreads);
    const int items = file.TotalCount();
    if (items < ParallelFrom || threads < 2) {
        file.SaveToStream(stream);
        return;
    }
    // The header first, which checks the nesting and counts the items, then the record in
    // segments that the threads make side by side; the file's own head is the first segment.
    file.SaveHead(stream);
    const long long most = items / (RunsPerThread * static_cast<long long>(threads)) + 1;
    std::vector<TSegment> segments;
    Cut(&file, most, segments);
    segments.erase(segments.begin());
    TRunBoard board(std::move(segments), most, stream.Pool());
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) {
        workers.emplace_back([&board] { board.Work(); });
    }
    board.HandOn(stream);
    for (std::thread& worker : workers) {
        worker.join();
    }
    board.Rethrow();
}
