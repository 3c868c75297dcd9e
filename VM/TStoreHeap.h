#pragma once

#include <cstddef>

/// The memory of the store's items and texts. A store of a million notes would otherwise cost
/// two allocations per note, each with the allocator's own header and rounding; here items
/// and texts are cut one after the other from large chunks, texts without any alignment, and
/// nothing is kept per allocation.
///
/// Each chunk counts what it has handed out and is returned to the system when the last of it
/// is freed, whichever folder or thread frees it. Each thread cuts from chunks of its own.
/// Memory freed inside a chunk is not reused until the whole chunk is free: the store mostly
/// reads whole files and destroys whole trees, and what one deleted note leaves behind stays
/// small.
///
/// Builds with AddressSanitizer allocate every block from the ordinary heap instead, so that
/// a use after free of an item is still found.
class TStoreHeap {
public:
    /// `size` bytes aligned for any object of the store.
    static void* AllocateItem(std::size_t size);

    /// `size` bytes without alignment, for text.
    static char* AllocateBytes(std::size_t size);

    /// Gives back a block from either; null is allowed.
    static void Free(const void* block) noexcept;

    /// The number of chunks that are not yet returned, for tests.
    static std::size_t LiveChunks();

    /// Whether blocks are cut from chunks (false in builds with AddressSanitizer).
    static bool CutsFromChunks();
};
