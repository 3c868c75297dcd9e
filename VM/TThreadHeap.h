#pragma once

#include <cstddef>
#include <cstdint>

#include "VM/TStoreChunk.h"

/// What one thread of the store heap cuts from (see TStoreHeap.cpp): its two cursors, the
/// chunks with noted blocks, per class the chunks with listed blocks, and the blocks that
/// builds with AddressSanitizer hold back. It is trivially destructible, so that blocks freed
/// while the thread's last objects go still find it; `Closed` then sends them past the notes.
/// Its layout is in a header so that the common cut is inline in TStoreHeap.h.
struct TThreadHeap {
    /// A growing list of chunks, each of which knows its own place in it.
    struct TChunkList {
        TStoreChunk** Chunks = nullptr;
        std::uint32_t Count = 0;
        std::uint32_t Capacity = 0;
    };

    /// Where the next block of a kind is cut, and how many blocks the chunk it cuts from has
    /// handed out.
    struct TCursor {
        char* Next = nullptr;
        char* End = nullptr;
        TStoreChunk* Chunk = nullptr;
        std::int64_t HandedOut = 0;
    };

    struct THeldBlock {
        char* Block;
        std::size_t Size;
    };

    TCursor Items;
    TCursor Bytes;
    // The blocks noted and listed in all chunks of the thread.
    std::size_t Noted = 0;
    std::size_t Listed = 0;
    /// How many chunks of texts the thread has mapped.
    std::size_t TextChunksMapped = 0;
    bool Closed = false;
    TChunkList NotedChunks;
    TChunkList ItemBins[TStoreChunk::Classes];
    TChunkList ByteBins[TStoreChunk::Classes];
    THeldBlock* Held = nullptr;
    std::size_t HeldFirst = 0;
    std::size_t HeldCount = 0;
    std::size_t HeldBytes = 0;

    /// The heap of the calling thread.
    static TThreadHeap& Current() { return current_; }

    /// A block of `cut` bytes of an exact class (`cut` at most `TStoreChunk::ExactSizes`) cut
    /// from `cursor` when no freed block of the class waits to be cut again and the cursor's
    /// chunk has room, or null.
    char* CutQuickly(TCursor& cursor, const TChunkList* bins, std::size_t cut) {
        if (Noted != 0 || bins[cut].Count != 0 ||
            cut > static_cast<std::size_t>(cursor.End - cursor.Next)) {
            return nullptr;
        }
        char* block = cursor.Next;
        cursor.Next += cut;
        ++cursor.HandedOut;
        TStoreChunk::Unpoison(block, cut);
        return block;
    }

private:
    static constinit thread_local TThreadHeap current_;
};
