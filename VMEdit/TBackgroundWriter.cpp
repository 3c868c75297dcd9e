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
    auto write = std::make_shared<TFileWrite>(fileName, expected);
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
    TFileWrite::TPiece piece;
    try {
        // The stream holds the old file locked from here on, so the look at the disk below
        // cannot be overtaken by another program that locks it too.
        TAtomicFileStream stream(write.FileName());
        const TDiskSignature now = TDiskSignature::Of(write.FileName());
        if (!(now == write.Expected())) {
            write.Done(TFileWrite::wsConflict, std::string(), now);
            return;
        }
        while (write.NextPiece(piece)) {
            stream.WriteBuffer(piece.Bytes.get(), piece.Size);
            write.GiveBack(std::move(piece));
        }
        std::string message;
        if (write.Abandoned(message)) {
            write.Done(TFileWrite::wsFailed, message, TDiskSignature());
            return;
        }
        stream.Commit();
        write.Done(TFileWrite::wsWritten, std::string(), TDiskSignature::Of(write.FileName()));
    } catch (const std::exception& e) {
        write.Done(TFileWrite::wsFailed, e.what(), TDiskSignature());
    }
}
