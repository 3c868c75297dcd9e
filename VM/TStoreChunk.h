#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define VESTAMOOR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESTAMOOR_ASAN 1
#endif
#endif

#ifdef VESTAMOOR_ASAN
#include <sanitizer/asan_interface.h>
// The links of the free lists lie inside freed blocks, which stay poisoned: only the list code
// itself may read and write them.
#define VESTAMOOR_LIST_ACCESS __attribute__((no_sanitize("address")))
#else
#define VESTAMOOR_LIST_ACCESS
#endif

/// One chunk of the store heap: a mapping aligned to `Size`, whose first bytes hold this header
/// and the rest the blocks cut from it, so that the chunk of any block is found by masking the
/// block's address. A block larger than `LargeBlock` gets a chunk of its own.
///
/// A block freed into the chunk is first noted as freed, without touching its bytes, and put
/// on the chunk's free list of its size class only when its thread needs a block again; so
/// destroying a whole tree touches none of the texts whose chunks go with it. Builds with
/// AddressSanitizer poison every byte of the chunk that is not handed out, so that a use of a
/// freed item or of memory past a block is reported.
class TStoreChunk {
public:
    /// 2 MiB is the size of a huge page, which the system may then use for the whole chunk: a
    /// million notes fault in a hundred pages instead of thirty thousand. A huge page is
    /// resident as a whole, however little of it is cut.
    static constexpr std::size_t Size = std::size_t{2} << 20;
    static constexpr std::size_t LargeBlock = Size / 8;

    /// Every size up to `ExactSizes` is a class of its own; larger sizes, up to `LargeBlock`,
    /// fall into eight classes per doubling, and blocks of those are cut at the class's largest
    /// size, so that any freed block fits every later request of its class.
    static constexpr std::size_t ExactSizes = 512;
    static constexpr int Classes = static_cast<int>(ExactSizes) + 9 * 8 + 1;

    /// The smallest block that a free list can hold: the link to the next free block.
    static constexpr std::size_t SmallestBlock = 4;

    enum class TKind : std::uint8_t { Items, Bytes, Large };

    /// The class of a block of `size` bytes, from `SmallestBlock` to `LargeBlock`.
    static int ClassOf(std::size_t size) {
        if (size <= ExactSizes) {
            return static_cast<int>(size);
        }
        const int power = std::bit_width(size - 1) - 1;
        const auto step = static_cast<int>((size - 1 - (std::size_t{1} << power)) >> (power - 3));
        return static_cast<int>(ExactSizes) + 1 + (power - 9) * 8 + step;
    }

    /// The size at which a block for a request of `size` bytes is cut.
    static std::size_t CutSize(std::size_t size) {
        if (size <= ExactSizes) {
            return size;
        }
        const int power = std::bit_width(size - 1) - 1;
        const std::size_t step = (size - 1 - (std::size_t{1} << power)) >> (power - 3);
        return (std::size_t{1} << power) + ((step + 1) << (power - 3));
    }

    /// Maps a chunk of `Size` bytes, or for `TKind::Large` one that holds `bytes` after its
    /// header, advised for huge pages when `huge`; fails with std::bad_alloc.
    static TStoreChunk* Map(TKind kind, std::size_t bytes, const void* owner, bool huge);

    /// Returns the chunk's memory to the system.
    void Unmap();

    static TStoreChunk* Of(const void* block) {
        return reinterpret_cast<TStoreChunk*>(reinterpret_cast<std::uintptr_t>(block) &
                                              ~(Size - 1));
    }

    TKind Kind() const { return kind_; }
    char* FirstBlock() { return reinterpret_cast<char*>(this) + HeaderSize(); }
    char* End() { return reinterpret_cast<char*>(this) + mappedBytes_; }

    /// Handed-out blocks minus freed ones, where blocks noted as freed or on the free lists
    /// still count. The chunk a thread is cutting from counts its blocks only when it is
    /// retired, so it may go below zero before (see TStoreHeap.cpp).
    std::atomic<std::int64_t>& Live() { return live_; }

    /// The thread heap that may note and list this chunk's freed blocks; null once none may.
    const void* Owner() const { return owner_.load(std::memory_order_relaxed); }
    void SetOwner(const void* owner) { owner_.store(owner, std::memory_order_relaxed); }

    // What follows is used by the owner's thread only.

    /// The freed blocks that are noted or listed: everything cut from a retired chunk is free
    /// when this equals `Live`.
    std::int64_t Kept() const { return static_cast<std::int64_t>(listed_) + noted_; }

    /// Notes a freed block of class `cls` (0 when the owner must measure it later), when the
    /// chunk has noted blocks already and room for one more; false otherwise.
    bool NoteQuickly(const char* block, int cls) {
        if (noted_ == 0 || noted_ == noteCapacity_) {
            return false;
        }
        notes_[noted_++] = NoteOf(block, cls);
        return true;
    }
    /// The same, making room when there is none; false when there is no memory for it.
    bool Note(const char* block, int cls);
    std::uint32_t Noted() const { return noted_; }
    /// The noted block `index` and its class.
    char* NotedBlock(std::uint32_t index, int& cls) {
        const std::uint32_t note = notes_[index];
        cls = static_cast<int>(note & 1023);
        return reinterpret_cast<char*>(this) + (note >> 10);
    }
    /// Forgets the notes, once their blocks are listed.
    void ClearNotes() { noted_ = 0; }
    /// Forgets what is noted and listed, and gives back the memory of the notes.
    void ForgetFree();

    std::uint32_t Listed() const { return listed_; }
    bool HasFree(int cls) const { return heads_[cls] != 0; }

    /// Puts `block` on the list of class `cls`; returns whether the list was empty before.
    bool Push(char* block, int cls) {
        const std::uint32_t head = heads_[cls];
        WriteLink(block, head);
        heads_[cls] = static_cast<std::uint32_t>(block - reinterpret_cast<char*>(this));
        ++listed_;
        if (head != 0) {
            return false;
        }
        listedClasses_[cls / 64] |= std::uint64_t{1} << (cls % 64);
        return true;
    }

    /// Takes a block off the list of class `cls`, which must not be empty; returns it and
    /// whether the list is empty now.
    char* Pop(int cls, bool& emptied) {
        char* block = reinterpret_cast<char*>(this) + heads_[cls];
        heads_[cls] = ReadLink(block);
        emptied = heads_[cls] == 0;
        if (emptied) {
            listedClasses_[cls / 64] &= ~(std::uint64_t{1} << (cls % 64));
        }
        --listed_;
        return block;
    }

    /// The first class from `cls` on whose list is not empty, or `Classes`.
    int NextListedClass(int cls) const;

    /// Where the chunk stands in its owner's list of chunks with free blocks of class `cls`,
    /// and in its list of chunks with noted blocks.
    std::uint32_t Slot(int cls) const { return slots_[cls]; }
    void SetSlot(int cls, std::uint32_t slot) { slots_[cls] = slot; }
    std::uint32_t NotedSlot() const { return notedSlot_; }
    void SetNotedSlot(std::uint32_t slot) { notedSlot_ = slot; }

    /// Marks `size` bytes at `block` as handed out, or as not to be touched, for
    /// AddressSanitizer; nothing in other builds.
    static void Unpoison([[maybe_unused]] const void* block, [[maybe_unused]] std::size_t size) {
#ifdef VESTAMOOR_ASAN
        ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
    }
    static void Poison([[maybe_unused]] const void* block, [[maybe_unused]] std::size_t size) {
#ifdef VESTAMOOR_ASAN
        ASAN_POISON_MEMORY_REGION(block, size);
#endif
    }

private:
    TStoreChunk(TKind kind, std::size_t mappedBytes, const void* owner);

    static constexpr std::size_t HeaderSize();

    // Offsets lie below 2 MiB, 21 bits, and classes below 1024, 10 bits.
    std::uint32_t NoteOf(const char* block, int cls) const {
        const auto offset = static_cast<std::uint32_t>(block - reinterpret_cast<const char*>(this));
        return offset << 10 | static_cast<std::uint32_t>(cls);
    }

    // A link is the offset of the next free block, kept in the first bytes of a free block,
    // which for text need not be aligned.
    VESTAMOOR_LIST_ACCESS static std::uint32_t ReadLink(const char* block) {
        std::uint32_t link = 0;
        for (std::size_t i = 0; i < sizeof link; ++i) {
            link |= static_cast<std::uint32_t>(static_cast<unsigned char>(block[i])) << (8 * i);
        }
        return link;
    }

    VESTAMOOR_LIST_ACCESS static void WriteLink(char* block, std::uint32_t link) {
        for (std::size_t i = 0; i < sizeof link; ++i) {
            block[i] = static_cast<char>(link >> (8 * i));
        }
    }

    std::atomic<std::int64_t> live_{0};
    std::atomic<const void*> owner_;
    std::size_t mappedBytes_;
    std::uint32_t listed_ = 0;
    TKind kind_;
    /// The noted blocks: each its offset in the chunk and its class, in a growing array of
    /// the ordinary heap.
    std::uint32_t* notes_ = nullptr;
    std::uint32_t noted_ = 0;
    std::uint32_t noteCapacity_ = 0;
    std::uint32_t notedSlot_ = 0;
    /// One bit per class whose list is not empty.
    std::uint64_t listedClasses_[(Classes + 63) / 64] = {};
    /// The offset of the first free block of each class; 0 for none, since the header lies
    /// there.
    std::uint32_t heads_[Classes] = {};
    std::uint32_t slots_[Classes] = {};
};

constexpr std::size_t TStoreChunk::HeaderSize() {
    return (sizeof(TStoreChunk) + 63) / 64 * 64;
}
