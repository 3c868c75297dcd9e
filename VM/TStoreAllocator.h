#pragma once

#include <cstddef>

#include "VM/TStoreHeap.h"

/// A standard allocator on the store heap, for the folders' lists of children: a list lies in
/// the heap's chunks beside the items it holds (in huge pages where the system gives them, where
/// lists of the ordinary heap fault in page by page), and is freed, grown and shrunk as any
/// other block of the store.
template <typename T>
class TStoreAllocator {
public:
    using value_type = T;

    TStoreAllocator() = default;
    template <typename U>
    explicit TStoreAllocator(const TStoreAllocator<U>& /*other*/) noexcept {}

    /// Room for `count` objects; fails with std::bad_alloc.
    T* allocate(std::size_t count) {
        return static_cast<T*>(TStoreHeap::AllocateItem(count * sizeof(T)));
    }

    /// Gives back the room of `allocate(count)`.
    void deallocate(T* block, std::size_t count) noexcept {
        TStoreHeap::Free(block, count * sizeof(T));
    }

    friend bool operator==(const TStoreAllocator&, const TStoreAllocator&) { return true; }
};
