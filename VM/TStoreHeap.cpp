#include "VM/TStoreHeap.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "VM/TStoreChunk.h"
#include "VM/TThreadHeap.h"
#include "VM/TVMText.h"

// How the counts of a chunk work (TStoreChunk::Live):
// - The chunk a thread cuts from counts its blocks in the thread's cursor, without atomic
//   operations, and adds them to the chunk when it retires it; until then the chunk's count
//   only goes down and stays at or below zero.
// - A block freed on the thread that owns its chunk is noted in the chunk and later listed,
//   and stays counted all the while; taking it off a list again changes no count either. So
//   the owner frees and reuses blocks without atomic operations, and everything cut from a
//   retired chunk is free when its count equals what it keeps (`Kept`): the owner then
//   returns it, notes, lists and all.
// - A block freed on another thread, or that cannot be noted, is counted down. Such a thread
//   never touches the owner's notes and lists, and returns the chunk when its count falls to
//   0, which a chunk that keeps freed blocks never does.

namespace {

using TKind = TStoreChunk::TKind;
constexpr int ClassCount = TStoreChunk::Classes;

std::atomic<std::size_t> liveChunks{0};

using TChunkList = TThreadHeap::TChunkList;
using TCursor = TThreadHeap::TCursor;
using THeldBlock = TThreadHeap::THeldBlock;

// Blocks that builds with AddressSanitizer keep poisoned and out of use for a while after
// they are freed, oldest first, bounded by count and by bytes.
constexpr std::size_t MaxHeldBlocks = std::size_t{1} << 14;
constexpr std::size_t MaxHeldBytes = std::size_t{8} << 20;

TChunkList* BinsOf(TThreadHeap& heap, TKind kind) {
    return kind == TKind::Items ? heap.ItemBins : heap.ByteBins;
}

inline std::size_t CutSizeOf(TKind kind, std::size_t size) {
    if (kind == TKind::Items) {
        // Every item's size is a multiple of 8, so the next item stays aligned as well.
        return TStoreChunk::CutSize(size < 8 ? 8 : (size + 7) / 8 * 8);
    }
    return TStoreChunk::CutSize(size < TStoreChunk::SmallestBlock ? TStoreChunk::SmallestBlock
                                                                  : size);
}

TStoreChunk* MapChunk(TKind kind, std::size_t bytes, const void* owner, bool huge = true) {
    TStoreChunk* chunk = TStoreChunk::Map(kind, bytes, owner, huge);
    liveChunks.fetch_add(1, std::memory_order_relaxed);
    return chunk;
}

void UnmapChunk(TStoreChunk* chunk) {
    liveChunks.fetch_sub(1, std::memory_order_relaxed);
    chunk->Unmap();
}

void CountDown(TStoreChunk* chunk, std::int64_t blocks) {
    if (chunk->Live().fetch_sub(blocks, std::memory_order_acq_rel) == blocks) {
        UnmapChunk(chunk);
    }
}

bool Reserve(TChunkList& list) {
    if (list.Count < list.Capacity) {
        return true;
    }
    const std::uint32_t capacity = list.Capacity == 0 ? 8 : list.Capacity * 2;
    void* grown = std::realloc(list.Chunks, capacity * sizeof(TStoreChunk*));
    if (grown == nullptr) {
        return false;
    }
    list.Chunks = static_cast<TStoreChunk**>(grown);
    list.Capacity = capacity;
    return true;
}

// The place in the list is kept by the chunk: per class for the bins, one for the noted.
template <typename TSetSlot>
void Append(TChunkList& list, TStoreChunk* chunk, TSetSlot setSlot) {
    setSlot(chunk, list.Count);
    list.Chunks[list.Count++] = chunk;
}

template <typename TSlotOf, typename TSetSlot>
void Remove(TChunkList& list, TStoreChunk* chunk, TSlotOf slotOf, TSetSlot setSlot) {
    const std::uint32_t slot = slotOf(chunk);
    TStoreChunk* last = list.Chunks[--list.Count];
    list.Chunks[slot] = last;
    setSlot(last, slot);
}

void RemoveFromBin(TChunkList& bin, TStoreChunk* chunk, int cls) {
    Remove(
        bin, chunk, [cls](TStoreChunk* c) { return c->Slot(cls); },
        [cls](TStoreChunk* c, std::uint32_t slot) { c->SetSlot(cls, slot); });
}

// Takes `chunk` off every list of the owner and forgets what it keeps; its counts stay.
void Detach(TThreadHeap& heap, TStoreChunk* chunk) {
    TChunkList* bins = BinsOf(heap, chunk->Kind());
    for (int cls = chunk->NextListedClass(0); cls < ClassCount;
         cls = chunk->NextListedClass(cls + 1)) {
        RemoveFromBin(bins[cls], chunk, cls);
    }
    if (chunk->Noted() != 0) {
        Remove(
            heap.NotedChunks, chunk, [](TStoreChunk* c) { return c->NotedSlot(); },
            [](TStoreChunk* c, std::uint32_t slot) { c->SetNotedSlot(slot); });
    }
    heap.Listed -= chunk->Listed();
    heap.Noted -= chunk->Noted();
    chunk->ForgetFree();
}

// Returns a chunk whose blocks are all free, from the thread that owns it.
void Drop(TThreadHeap& heap, TStoreChunk* chunk) {
    Detach(heap, chunk);
    UnmapChunk(chunk);
}

// Notes a freed block of a chunk that `heap` owns; false when there is no memory for it.
bool NoteFreed(TThreadHeap& heap, TStoreChunk* chunk, const char* block, int cls) {
    if (chunk->Noted() == 0) {
        if (!Reserve(heap.NotedChunks)) {
            return false;
        }
        if (!chunk->Note(block, cls)) {
            return false;
        }
        Append(heap.NotedChunks, chunk,
               [](TStoreChunk* c, std::uint32_t slot) { c->SetNotedSlot(slot); });
    } else if (!chunk->Note(block, cls)) {
        return false;
    }
    ++heap.Noted;
    if (chunk->Live().load(std::memory_order_acquire) == chunk->Kept()) {
        Drop(heap, chunk);
    }
    return true;
}

// The part of `Release` that is seldom needed: the first note of a chunk, notes that need
// more room, a heap that is closed, a chunk of another thread, and a chunk that is all free.
[[gnu::noinline]] void ReleaseSlowly(TStoreChunk* chunk, const char* block, int cls) {
    TThreadHeap& heap = TThreadHeap::Current();
    if (chunk->Owner() != &heap || heap.Closed || !NoteFreed(heap, chunk, block, cls)) {
        CountDown(chunk, 1);
    }
}

[[gnu::noinline]] void DropFromRelease(TStoreChunk* chunk) {
    Drop(TThreadHeap::Current(), chunk);
}

// Frees a block: noted when this thread owns its chunk, counted down otherwise. The common
// case, a chunk with room for one more note, is kept short, since a tree of a million notes
// frees two million blocks when it goes. A closed heap has no chunk with notes, so that case
// needs no test whether the heap is closed.
void Release(const char* block, int cls) {
    TStoreChunk* chunk = TStoreChunk::Of(block);
    TThreadHeap& heap = TThreadHeap::Current();
    if (chunk->Owner() != &heap || !chunk->NoteQuickly(block, cls)) {
        ReleaseSlowly(chunk, block, cls);
        return;
    }
    ++heap.Noted;
    if (chunk->Live().load(std::memory_order_acquire) == chunk->Kept()) {
        DropFromRelease(chunk);
    }
}

// Puts the noted blocks of every chunk on their lists. A block whose list cannot grow stays
// free but unlisted: it is counted down.
void ListNoted(TThreadHeap& heap) {
    while (heap.NotedChunks.Count != 0) {
        TStoreChunk* chunk = heap.NotedChunks.Chunks[--heap.NotedChunks.Count];
        TChunkList* bins = BinsOf(heap, chunk->Kind());
        std::int64_t unlisted = 0;
        for (std::uint32_t i = 0; i < chunk->Noted(); ++i) {
            int cls = 0;
            char* block = chunk->NotedBlock(i, cls);
            if (cls == 0) {
                cls = TStoreChunk::ClassOf(CutSizeOf(TKind::Bytes, TVMText::BlockSizeAt(block)));
            }
            TChunkList& bin = bins[cls];
            if (!chunk->HasFree(cls) && !Reserve(bin)) {
                ++unlisted;
                continue;
            }
            if (chunk->Push(block, cls)) {
                Append(bin, chunk,
                       [cls](TStoreChunk* c, std::uint32_t slot) { c->SetSlot(cls, slot); });
            }
        }
        heap.Noted -= chunk->Noted();
        heap.Listed += chunk->Noted() - static_cast<std::size_t>(unlisted);
        chunk->ClearNotes();
        if (unlisted != 0) {
            CountDown(chunk, unlisted);
        }
    }
}

void ReleaseOldestHeld(TThreadHeap& heap) {
    const THeldBlock oldest = heap.Held[heap.HeldFirst];
    heap.HeldFirst = (heap.HeldFirst + 1) % MaxHeldBlocks;
    --heap.HeldCount;
    heap.HeldBytes -= oldest.Size;
    Release(oldest.Block, TStoreChunk::ClassOf(oldest.Size));
}

void ReleaseAllHeld(TThreadHeap& heap) {
    while (heap.HeldCount != 0) {
        ReleaseOldestHeld(heap);
    }
}

[[maybe_unused]] void Hold(TThreadHeap& heap, char* block, std::size_t size) {
    if (heap.Held == nullptr && !heap.Closed) {
        heap.Held = static_cast<THeldBlock*>(std::malloc(MaxHeldBlocks * sizeof(THeldBlock)));
    }
    if (heap.Held == nullptr || heap.Closed) {
        Release(block, TStoreChunk::ClassOf(size));
        return;
    }
    if (heap.HeldCount == MaxHeldBlocks) {
        ReleaseOldestHeld(heap);
    }
    heap.Held[(heap.HeldFirst + heap.HeldCount) % MaxHeldBlocks] = THeldBlock{block, size};
    ++heap.HeldCount;
    heap.HeldBytes += size;
    while (heap.HeldBytes > MaxHeldBytes) {
        ReleaseOldestHeld(heap);
    }
}

void Retire(TThreadHeap& heap, TCursor& cursor) {
    TStoreChunk* chunk = cursor.Chunk;
    if (chunk == nullptr) {
        return;
    }
    const std::int64_t handedOut = cursor.HandedOut;
    cursor = TCursor{};
    const std::int64_t live =
        chunk->Live().fetch_add(handedOut, std::memory_order_acq_rel) + handedOut;
    if (live == chunk->Kept()) {
        Drop(heap, chunk);
    }
}

// Gives up the thread's chunks when the thread ends: the ones it cuts from are retired, and
// what its chunks keep is counted down.
void CloseThreadHeap(TThreadHeap& heap) {
    ReleaseAllHeld(heap);
    std::free(heap.Held);
    heap.Held = nullptr;
    Retire(heap, heap.Items);
    Retire(heap, heap.Bytes);
    ListNoted(heap);
    for (TChunkList* bins : {heap.ItemBins, heap.ByteBins}) {
        for (int cls = 0; cls < ClassCount; ++cls) {
            TChunkList& bin = bins[cls];
            while (bin.Count != 0) {
                TStoreChunk* chunk = bin.Chunks[bin.Count - 1];
                const std::int64_t kept = chunk->Kept();
                Detach(heap, chunk);
                chunk->SetOwner(nullptr);
                CountDown(chunk, kept);
            }
            std::free(bin.Chunks);
            bin = TChunkList{};
        }
    }
    std::free(heap.NotedChunks.Chunks);
    heap.NotedChunks = TChunkList{};
    heap.Closed = true;
}

struct TCloser {
    ~TCloser() { CloseThreadHeap(TThreadHeap::Current()); }
};

thread_local TCloser closer;

char* Reuse(TThreadHeap& heap, TChunkList& bin, int cls, std::size_t size) {
    TStoreChunk* chunk = bin.Chunks[bin.Count - 1];
    bool emptied = false;
    char* block = chunk->Pop(cls, emptied);
    if (emptied) {
        --bin.Count;
    }
    --heap.Listed;
    TStoreChunk::Unpoison(block, size);
    return block;
}

// A listed block of the size, listing what is noted when no list has one.
char* ReuseFreed(TThreadHeap& heap, TKind kind, std::size_t size) {
    const int cls = TStoreChunk::ClassOf(size);
    TChunkList& bin = BinsOf(heap, kind)[cls];
    if (bin.Count == 0 && heap.Noted != 0) {
        ListNoted(heap);
    }
    return bin.Count != 0 ? Reuse(heap, bin, cls, size) : nullptr;
}

char* CutFromNewChunk(TThreadHeap& heap, TCursor& cursor, TKind kind, std::size_t size) {
    // The closer is made with the thread's first chunk, so that it runs when the thread ends.
    static_cast<void>(&closer);
    Retire(heap, cursor);
    // Most texts lie in their items' blocks; a thread's first chunk of texts holds the few that
    // do not (titles, long texts, edits), and is not worth a huge page that would be resident
    // as a whole for them. Its later chunks, for a store of long texts, take huge pages.
    const bool huge = kind != TKind::Bytes || heap.TextChunksMapped++ != 0;
    TStoreChunk* chunk = MapChunk(kind, 0, heap.Closed ? nullptr : &heap, huge);
    cursor.Chunk = chunk;
    cursor.Next = chunk->FirstBlock() + size;
    cursor.End = chunk->End();
    cursor.HandedOut = 1;
    TStoreChunk::Unpoison(chunk->FirstBlock(), size);
    return chunk->FirstBlock();
}

char* CutLarge(std::size_t size) {
    TStoreChunk* chunk = MapChunk(TKind::Large, size, nullptr);
    TStoreChunk::Unpoison(chunk->FirstBlock(), size);
    return chunk->FirstBlock();
}

char* Cut(TKind kind, std::size_t requested) {
    if (requested > TStoreChunk::LargeBlock) {
        return CutLarge(requested);
    }
    const std::size_t size = CutSizeOf(kind, requested);
    TThreadHeap& heap = TThreadHeap::Current();
    if (heap.Listed + heap.Noted != 0) {
        if (char* block = ReuseFreed(heap, kind, size)) {
            return block;
        }
    }
    TCursor& cursor = kind == TKind::Items ? heap.Items : heap.Bytes;
    if (size <= static_cast<std::size_t>(cursor.End - cursor.Next)) {
        char* block = cursor.Next;
        cursor.Next += size;
        ++cursor.HandedOut;
        TStoreChunk::Unpoison(block, size);
        return block;
    }
    return CutFromNewChunk(heap, cursor, kind, size);
}

// Frees a block of a known size, or of a size to be measured (0) when it is listed.
void FreeBlock(const char* block, std::size_t size) {
    TStoreChunk* chunk = TStoreChunk::Of(block);
    if (chunk->Kind() == TKind::Large) {
        UnmapChunk(chunk);
        return;
    }
#ifdef VESTAMOOR_ASAN
    // The block is poisoned at once, for which its size must be known now.
    if (size == 0) {
        size = TVMText::BlockSizeAt(block);
    }
    const std::size_t cut = CutSizeOf(chunk->Kind(), size);
    char* freed = const_cast<char*>(block);
    TStoreChunk::Poison(freed, cut);
    Hold(TThreadHeap::Current(), freed, cut);
#else
    Release(block, size == 0 ? 0 : TStoreChunk::ClassOf(CutSizeOf(chunk->Kind(), size)));
#endif
}

}  // namespace

constinit thread_local TThreadHeap TThreadHeap::current_{};

void* TStoreHeap::AllocateItemSlowly(std::size_t size) {
    return Cut(TKind::Items, size);
}

char* TStoreHeap::AllocateBytesSlowly(std::size_t size) {
    return Cut(TKind::Bytes, size);
}

void TStoreHeap::Free(const void* block, std::size_t size) noexcept {
    if (block != nullptr) {
        // A size of 0 is a block of one byte, which is cut as the smallest block.
        FreeBlock(static_cast<const char*>(block), size == 0 ? 1 : size);
    }
}

void TStoreHeap::FreeText(const char* block) noexcept {
    if (block != nullptr) {
        FreeBlock(block, 0);
    }
}

std::size_t TStoreHeap::LiveChunks() {
    return liveChunks.load(std::memory_order_relaxed);
}

void TStoreHeap::ReleaseHeldBlocks() noexcept {
    ReleaseAllHeld(TThreadHeap::Current());
}
