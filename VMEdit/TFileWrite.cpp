#include "VMEdit/TFileWrite.h"

#include "VMEdit/TPiecePool.h"

TFileWrite::TFileWrite(std::string fileName, TDiskSignature expected, TPiecePool& pool)
    : fileName_(std::move(fileName)), expected_(expected), pool_(pool) {}

void TFileWrite::Add(TPiece piece) {
    {
        const std::lock_guard lock(mutex_);
        // A write that is over already takes nothing more, so the bytes of a file that is not
        // written do not pile up.
        if (state_ != wsPending) {
            pool_.Give(std::move(piece));
            return;
        }
        pieces_.push_back(std::move(piece));
    }
    changed_.notify_all();
}

void TFileWrite::Finish() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

void TFileWrite::Abandon(const std::string& message) {
    {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
        abandonMessage_ = message;
    }
    changed_.notify_all();
}

TFileWrite::TPiece TFileWrite::TakeSpare() {
    return pool_.Take();
}

bool TFileWrite::NextPiece(TPiece& piece) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pieces_.empty() || finished_ || abandoned_; });
    if (pieces_.empty() || abandoned_) {
        for (TPiece& left : pieces_) {
            pool_.Give(std::move(left));
        }
        pieces_.clear();
        return false;
    }
    piece = std::move(pieces_.front());
    pieces_.pop_front();
    return true;
}

void TFileWrite::GiveBack(TPiece piece) {
    pool_.Give(std::move(piece));
}

bool TFileWrite::Abandoned(std::string& message) const {
    const std::lock_guard lock(mutex_);
    message = abandonMessage_;
    return abandoned_;
}

void TFileWrite::Done(TState state, const std::string& message, const TDiskSignature& written) {
    {
        const std::lock_guard lock(mutex_);
        state_ = state;
        message_ = message;
        written_ = written;
        for (TPiece& piece : pieces_) {
            pool_.Give(std::move(piece));
        }
        pieces_.clear();
    }
    changed_.notify_all();
}

TFileWrite::TState TFileWrite::State() const {
    const std::lock_guard lock(mutex_);
    return state_;
}

std::string TFileWrite::Message() const {
    const std::lock_guard lock(mutex_);
    return message_;
}

TDiskSignature TFileWrite::Written() const {
    const std::lock_guard lock(mutex_);
    return written_;
}

void TFileWrite::Wait() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != wsPending; });
}
