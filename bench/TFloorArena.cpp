#include "bench/TFloorArena.h"

#include <sys/mman.h>

#include <new>

namespace {

constexpr std::size_t PageSize = std::size_t{2} << 20;

}  // namespace

TFloorArena::~TFloorArena() {
    for (const TMapping& mapping : mappings_) {
        ::munmap(mapping.Base, mapping.Bytes);
    }
}

void* TFloorArena::TakeFromNewPage(std::size_t size) {
    // A block larger than a page gets pages of its own, as the store heap gives a large block a
    // chunk of its own; the rest of the page being cut from stays for the next blocks then.
    const std::size_t bytes = (size + PageSize - 1) / PageSize * PageSize;
    // One page more than needed leaves room to start on a multiple of the page size.
    const std::size_t mapped = bytes + PageSize;
    mappings_.reserve(mappings_.size() + 1);
    void* base =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) {
        throw std::bad_alloc();
    }
    mappings_.push_back(TMapping{base, mapped});
    const auto start = reinterpret_cast<std::uintptr_t>(base);
    char* aligned = reinterpret_cast<char*>((start + PageSize - 1) & ~(PageSize - 1));
    ::madvise(aligned, bytes, MADV_HUGEPAGE);
    if (bytes > PageSize) {
        return aligned;
    }
    next_ = aligned + size;
    end_ = aligned + bytes;
    return aligned;
}
