#include "VM/TStoreChunk.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

#ifdef VESTAMOOR_ASAN
#include <sanitizer/lsan_interface.h>
#endif

TStoreChunk::TStoreChunk(TKind kind, std::size_t mappedBytes, const void* owner)
    : owner_(owner), mappedBytes_(mappedBytes), kind_(kind) {}

TStoreChunk* TStoreChunk::Map(TKind kind, std::size_t bytes, const void* owner, bool huge) {
    const std::size_t page = 4096;
    const std::size_t size =
        kind == TKind::Large ? (HeaderSize() + bytes + page - 1) / page * page : Size;
    // Mapping one chunk more and cutting off both ends leaves a mapping that starts on a
    // multiple of the chunk size.
    const std::size_t mapped = size + Size;
    void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + Size - 1) & ~(Size - 1);
    if (aligned != start) {
        ::munmap(raw, aligned - start);
    }
    const std::uintptr_t end = start + mapped;
    if (end != aligned + size) {
        ::munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
    }
#ifdef MADV_HUGEPAGE
    if (huge) {
        ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    }
#else
    static_cast<void>(huge);
#endif
    auto* chunk = new (reinterpret_cast<void*>(aligned)) TStoreChunk(kind, size, owner);
#ifdef VESTAMOOR_ASAN
    // The leak checker does not look into mappings of its own accord, and the items hold the
    // only pointers to their lists and names.
    __lsan_register_root_region(chunk, size);
#endif
    Poison(chunk->FirstBlock(), size - HeaderSize());
    return chunk;
}

void TStoreChunk::Unmap() {
    std::free(notes_);
    const std::size_t size = mappedBytes_;
    void* start = this;
#ifdef VESTAMOOR_ASAN
    __lsan_unregister_root_region(start, size);
#endif
    // A later mapping at the same address must not find the marks of this one.
    Unpoison(start, size);
    this->~TStoreChunk();
    ::munmap(start, size);
}

bool TStoreChunk::Note(const char* block, int cls) {
    if (noted_ == noteCapacity_) {
        const std::uint32_t capacity = noteCapacity_ == 0 ? 256 : noteCapacity_ * 2;
        void* grown = std::realloc(notes_, capacity * sizeof(std::uint32_t));
        if (grown == nullptr) {
            return false;
        }
        notes_ = static_cast<std::uint32_t*>(grown);
        noteCapacity_ = capacity;
    }
    notes_[noted_++] = NoteOf(block, cls);
    return true;
}

void TStoreChunk::ForgetFree() {
    std::memset(heads_, 0, sizeof heads_);
    std::memset(listedClasses_, 0, sizeof listedClasses_);
    listed_ = 0;
    std::free(notes_);
    notes_ = nullptr;
    noted_ = 0;
    noteCapacity_ = 0;
}

int TStoreChunk::NextListedClass(int cls) const {
    while (cls < Classes) {
        const std::uint64_t bits = listedClasses_[cls / 64] >> (cls % 64);
        if (bits != 0) {
            return cls + std::countr_zero(bits);
        }
        cls = (cls / 64 + 1) * 64;
    }
    return Classes;
}
