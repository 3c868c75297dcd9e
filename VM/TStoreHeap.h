#pragma once

#include <cstddef>

#include "VM/TThreadHeap.h"

/// The memory of the store's items and texts. A store of a million notes would otherwise cost
/// two allocations per note, each with the allocator's own header and rounding; here items
/// and texts are cut one after the other from large chunks, texts without any alignment, and
/// nothing is kept per allocation: whoever frees a block says how large it was.
///
/// A freed block goes on a free list of its chunk, by size, and the next request of that size
/// on the thread that cut it takes it again, so that a long session of edits reuses what it
/// frees instead of growing (see TStoreChunk). A chunk is returned to the system as soon as
/// everything cut from it is free, whichever folder or thread frees it, so that destroying a tree
/// gives its memory back. Each thread cuts from chunks of its own; a block freed on another thread
/// is not reused, only counted.
///
/// Builds with AddressSanitizer use the same heap. Every byte that is not handed out is
/// poisoned, and freed blocks are held back for a while before they are reused, so that a use
/// of a freed item is reported rather than reading whatever took its place.
class TStoreHeap {
public:
    /// `size` bytes aligned for any object of the store; fails with std::bad_alloc. The common
    /// cut (a small block, nothing freed of its size to take again, room in the chunk) is
    /// inline: reading a store file cuts a block for every note.
    static void* AllocateItem(std::size_t size) {
        if (size - 1 < TStoreChunk::ExactSizes) {
            TThreadHeap& heap = TThreadHeap::Current();
            // Items are cut at multiples of 8, so that the next one stays aligned as well.
            if (char* block =
                    heap.CutQuickly(heap.Items, heap.ItemBins, (size + 7) & ~std::size_t{7})) {
                return block;
            }
        }
        return AllocateItemSlowly(size);
    }

    /// `size` bytes without alignment, for text; fails with std::bad_alloc. Inline in the
    /// common case, as `AllocateItem`.
    static char* AllocateBytes(std::size_t size) {
        if (size - TStoreChunk::SmallestBlock <
            TStoreChunk::ExactSizes - TStoreChunk::SmallestBlock + 1) {
            TThreadHeap& heap = TThreadHeap::Current();
            if (char* block = heap.CutQuickly(heap.Bytes, heap.ByteBins, size)) {
                return block;
            }
        }
        return AllocateBytesSlowly(size);
    }

    /// Gives back a block from either, `size` being the size it was asked for with; null is
    /// allowed.
    static void Free(const void* block, std::size_t size) noexcept;

    /// Gives back the block of a `TVMText`, whose size the heap reads from the block only when
    /// it cuts from it again, so that destroying a tree need not touch its texts; null is
    /// allowed.
    static void FreeText(const char* block) noexcept;

    /// The number of chunks that are not yet returned, for tests.
    static std::size_t LiveChunks();

    /// Frees at once the blocks that builds with AddressSanitizer hold back on this thread,
    /// so that a test sees what freeing them gives back; nothing in other builds.
    static void ReleaseHeldBlocks() noexcept;

private:
    static void* AllocateItemSlowly(std::size_t size);
    static char* AllocateBytesSlowly(std::size_t size);
};
