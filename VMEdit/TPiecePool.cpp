/*
 * Recycles buffers as a stack under a mutex: the piece given back last is taken first, and surplus
 * ones are freed.
 */
#include "VMEdit/TPiecePool.h"

#include <utility>

TFileWrite::TPiece TPiecePool::Take() {
    const std::lock_guard lock(mutex_);
    if (pieces_.empty()) {
        return {};
    }
    TFileWrite::TPiece piece = std::move(pieces_.back());
    pieces_.pop_back();
    return piece;
}

void TPiecePool::Give(TFileWrite::TPiece piece) {
    piece.Size = 0;
    const std::lock_guard lock(mutex_);
    if (pieces_.size() < Most && piece.Bytes) {
        pieces_.push_back(std::move(piece));
    }
}
