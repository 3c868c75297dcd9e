#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "VMEdit/TDiskSignature.h"
#include "VMEdit/TFileWrite.h"
#include "VMEdit/TPiecePool.h"

/// A thread that writes store files while the window goes on: each write (`TFileWrite`) takes
/// the bytes the window makes as they come, through the atomic save, so that the old file stays
/// whole until the new one is completely on the disk. The writes are done one after the other,
/// in the order they were asked for.
class TBackgroundWriter {
public:
    TBackgroundWriter();
    /// Waits for the writes asked for, then ends the thread.
    ~TBackgroundWriter();
    TBackgroundWriter(const TBackgroundWriter&) = delete;
    TBackgroundWriter& operator=(const TBackgroundWriter&) = delete;

    /// A write of `fileName`, which the disk must still show as `expected` (a signature that
    /// does not exist for a file that must not exist yet). The caller makes its bytes.
    std::shared_ptr<TFileWrite> Write(const std::string& fileName, const TDiskSignature& expected);

    /// Called on the writer's thread each time a write is over. Set before the first `Write`.
    std::function<void()> OnFinished;

private:
    void Run();
    static void Process(TFileWrite& write);

    TPiecePool pool_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::shared_ptr<TFileWrite>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};
