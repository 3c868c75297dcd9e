#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "VMEdit/TFileWrite.h"

/// The pieces of memory that written files leave, kept for the next ones: a large file's bytes
/// then go into memory that is already there instead of memory the system must first hand out
/// and clear page by page. Used from any thread; it keeps at most `Most` pieces.
class TPiecePool {
public:
    static constexpr std::size_t Most = 64;

    /// A piece to fill, or one without memory when the pool is empty.
    TFileWrite::TPiece Take();
    /// Keeps `piece` for another file, unless the pool is full.
    void Give(TFileWrite::TPiece piece);

private:
    std::mutex mutex_;
    std::vector<TFileWrite::TPiece> pieces_;
};
