#include "VMEdit/TBackgroundWriter.h"

#include <exception>

#include "platform/TAtomicFileStream.h"

TBackgroundWriter::TBackgroundWriter() = default;

TBackgroundWriter::~TBackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::shared_ptr<TFileWrite> TBackgroundWriter::Write(const std::string& fileName,
                                                     const TDiskSignature& expected) {
    auto write = std::make_shared<TFileWrite>(fileName, expected, pool_);
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(write);
        // The thread starts with the first write, so that a window that never saves has none.
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
    }
    queued_.notify_all();
    return write;
}

void TBackgroundWriter::Run() {
    for (;;) {
        std::shared_ptr<TFileWrite> write;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) {
                return;
            }
            write = std::move(queue_.front());
            queue_.pop_front();
        }
        Process(*write);
        if (OnFinished) {
            OnFinished();
        }
    }
}

void TBackgroundWriter::Process(TFileWrite& write) {
    TFileWrite::TState state = TFileWrite::wsFailed;
    std::string message;
    TDiskSignature seen;
    try {
        // The stream holds the old file locked from here on, so the look at the disk below
        // cannot be overtaken by another program that locks it too. It goes, and with it the
        // lock, before the write is said to be over.
        TAtomicFileStream stream(write.FileName());
        seen = TDiskSignature::Of(write.FileName());
        if (!(seen == write.Expected())) {
            state = TFileWrite::wsConflict;
        } else {
            TFileWrite::TPiece piece;
            while (write.NextPiece(piece)) {
                stream.WriteBuffer(piece.Bytes.get(), piece.Size);
                write.GiveBack(std::move(piece));
            }
            if (!write.Abandoned(message)) {
                stream.Commit();
                state = TFileWrite::wsWritten;
            }
        }
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (state == TFileWrite::wsWritten) {
        seen = TDiskSignature::Of(write.FileName());
    } else if (state == TFileWrite::wsFailed) {
        seen = TDiskSignature();
    }
    write.Done(state, message, seen);
}
