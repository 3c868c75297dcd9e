#include "VM/TStoreHeap.h"

#include <atomic>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VESTAMOOR_PLAIN_STORE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESTAMOOR_PLAIN_STORE_HEAP 1
#endif
#endif

#ifndef VESTAMOOR_PLAIN_STORE_HEAP
#include <sys/mman.h>
#endif

namespace {

std::atomic<std::size_t> liveChunks{0};

}  // namespace

std::size_t TStoreHeap::LiveChunks() {
    return liveChunks.load(std::memory_order_relaxed);
}

#ifdef VESTAMOOR_PLAIN_STORE_HEAP

bool TStoreHeap::CutsFromChunks() {
    return false;
}

void* TStoreHeap::AllocateItem(std::size_t size) {
    return ::operator new(size);
}

char* TStoreHeap::AllocateBytes(std::size_t size) {
    return static_cast<char*>(::operator new(size));
}

void TStoreHeap::Free(const void* block) noexcept {
    ::operator delete(const_cast<void*>(block));
}

#else

namespace {

// Chunks are aligned to their size, so the chunk of any block is found by masking its address.
// 2 MiB is the size of a huge page, which the system may then use for the whole chunk: a
// million notes fault in a hundred pages instead of thirty thousand.
constexpr std::size_t kChunkSize = std::size_t{2} << 20;

// A block larger than this gets a mapping of its own, aligned in the same way.
constexpr std::size_t kLargeBlock = kChunkSize / 8;

struct TChunk {
    // What was handed out minus what was freed, counted from zero while the chunk is being
    // cut (so it may go negative then) and made whole when the chunk is retired.
    std::atomic<std::int64_t> live;
    std::size_t mappedBytes;
};

constexpr std::size_t kHeaderSize = (sizeof(TChunk) + 15) / 16 * 16;

TChunk* MapChunk(std::size_t bytes) {
    // Mapping twice the size and cutting off both ends leaves a mapping that starts on a
    // multiple of the chunk size.
    const std::size_t mapped = bytes + kChunkSize;
    void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kChunkSize - 1) & ~(kChunkSize - 1);
    if (aligned != start) {
        ::munmap(raw, aligned - start);
    }
    const std::uintptr_t end = start + mapped;
    if (end != aligned + bytes) {
        ::munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
    }
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
    auto* chunk = new (reinterpret_cast<void*>(aligned)) TChunk{{0}, bytes};
    liveChunks.fetch_add(1, std::memory_order_relaxed);
    return chunk;
}

void UnmapChunk(TChunk* chunk) {
    liveChunks.fetch_sub(1, std::memory_order_relaxed);
    const std::size_t bytes = chunk->mappedBytes;
    chunk->~TChunk();
    ::munmap(chunk, bytes);
}

// The chunk a thread is cutting from. Counting what it hands out here, and adding it to the
// chunk only when the chunk is retired, keeps atomic operations off the allocation path.
struct TCursor {
    char* next = nullptr;
    char* end = nullptr;
    TChunk* chunk = nullptr;
    std::int64_t handedOut = 0;
};

void Retire(TCursor& cursor) {
    TChunk* chunk = cursor.chunk;
    if (chunk == nullptr) {
        return;
    }
    // The count goes from minus what was freed to what is still in use.
    const std::int64_t handedOut = cursor.handedOut;
    cursor = TCursor{};
    if (chunk->live.fetch_add(handedOut, std::memory_order_acq_rel) + handedOut == 0) {
        UnmapChunk(chunk);
    }
}

thread_local TCursor itemCursor;
thread_local TCursor byteCursor;

// Retires the thread's chunks when the thread ends, so that they go once their blocks go.
struct TRetirer {
    ~TRetirer() {
        Retire(itemCursor);
        Retire(byteCursor);
    }
};

thread_local TRetirer retirer;

char* CutFromNewChunk(TCursor& cursor, std::size_t size) {
    if (size > kLargeBlock) {
        const std::size_t page = 4096;
        TChunk* chunk = MapChunk((kHeaderSize + size + page - 1) / page * page);
        chunk->live.store(1, std::memory_order_relaxed);
        return reinterpret_cast<char*>(chunk) + kHeaderSize;
    }
    static_cast<void>(&retirer);
    Retire(cursor);
    TChunk* chunk = MapChunk(kChunkSize);
    cursor.chunk = chunk;
    cursor.next = reinterpret_cast<char*>(chunk) + kHeaderSize;
    cursor.end = reinterpret_cast<char*>(chunk) + kChunkSize;
    cursor.next += size;
    cursor.handedOut = 1;
    return cursor.next - size;
}

char* Cut(TCursor& cursor, std::size_t size) {
    if (size <= static_cast<std::size_t>(cursor.end - cursor.next)) {
        char* block = cursor.next;
        cursor.next += size;
        ++cursor.handedOut;
        return block;
    }
    return CutFromNewChunk(cursor, size);
}

}  // namespace

bool TStoreHeap::CutsFromChunks() {
    return true;
}

void* TStoreHeap::AllocateItem(std::size_t size) {
    // Every item's size is a multiple of 8, so the next item stays aligned as well.
    return Cut(itemCursor, size == 0 ? 8 : (size + 7) / 8 * 8);
}

char* TStoreHeap::AllocateBytes(std::size_t size) {
    // A block of no bytes would lie at the end of its chunk, where masking finds the next one.
    return Cut(byteCursor, size == 0 ? 1 : size);
}

void TStoreHeap::Free(const void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    auto* chunk =
        reinterpret_cast<TChunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkSize - 1));
    if (chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        UnmapChunk(chunk);
    }
}

#endif
