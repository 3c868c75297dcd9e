#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// The memory of the floors' trees: blocks cut one after the other from pages of 2 MiB, aligned
/// to their size and advised for huge pages, as the store heap's chunks are. Nothing is kept per
/// block and nothing is freed but everything at once, with the arena.
class TFloorArena {
public:
    TFloorArena() = default;
    ~TFloorArena();
    TFloorArena(const TFloorArena&) = delete;
    TFloorArena& operator=(const TFloorArena&) = delete;

    /// `size` bytes aligned to `align` (a power of two up to 64); fails with std::bad_alloc.
    void* Take(std::size_t size, std::size_t align) {
        const auto at = (reinterpret_cast<std::uintptr_t>(next_) + align - 1) & ~(align - 1);
        if (at + size <= reinterpret_cast<std::uintptr_t>(end_)) {
            next_ = reinterpret_cast<char*>(at + size);
            return reinterpret_cast<void*>(at);
        }
        return TakeFromNewPage(size);
    }

    /// `count` objects of `T`, their memory not set.
    template <typename T>
    T* TakeArray(std::size_t count) {
        return static_cast<T*>(Take(count * sizeof(T), alignof(T)));
    }

private:
    struct TMapping {
        void* Base;
        std::size_t Bytes;
    };

    void* TakeFromNewPage(std::size_t size);

    char* next_ = nullptr;
    char* end_ = nullptr;
    std::vector<TMapping> mappings_;
};
