#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "VM/TStoreHeap.h"
#include "VM/TVMFolder.h"
#include "VM/TVMText.h"
#include "tests/support/SampleTrees.h"

namespace {

// A small generator of its own, so that every run makes the same sizes and texts.
class TSizes {
public:
    std::size_t Between(std::size_t low, std::size_t high) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + static_cast<std::size_t>(state_ >> 33) % (high - low + 1);
    }

private:
    std::uint64_t state_ = 2024;
};

std::string TextOfLength(std::size_t length, char fill) {
    return std::string(length, fill);
}

}  // namespace

// A chunk goes back to the system once everything cut from it is freed, also when another
// thread frees it and when the thread that cut it has ended meanwhile.
TEST(TStoreHeapTest, AChunkGoesWhenItsLastBlockGoes) {
    TStoreHeap::ReleaseHeldBlocks();
    const std::size_t before = TStoreHeap::LiveChunks();
    std::vector<void*> items;
    std::thread cutter([&] {
        // Enough for several chunks, so that some are retired while the thread runs and one
        // when it ends.
        for (int i = 0; i < 200'000; ++i) {
            items.push_back(TStoreHeap::AllocateItem(40));
        }
    });
    cutter.join();
    EXPECT_GT(TStoreHeap::LiveChunks(), before);
    for (void* item : items) {
        TStoreHeap::Free(item, 40);
    }
    TStoreHeap::ReleaseHeldBlocks();
    EXPECT_EQ(TStoreHeap::LiveChunks(), before);
}

TEST(TStoreHeapTest, BlocksDoNotOverlapAndKeepTheirBytes) {
    const std::size_t sizes[] = {1, 7, 8, 100, 4096, 300'000, 3'000'000, 13};
    std::vector<char*> blocks;
    for (const std::size_t size : sizes) {
        char* block = TStoreHeap::AllocateBytes(size);
        std::memset(block, static_cast<int>(size & 0x7F), size);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(std::string(blocks[i], sizes[i]), std::string(sizes[i], char(sizes[i] & 0x7F)));
        TStoreHeap::Free(blocks[i], sizes[i]);
    }
    void* item = TStoreHeap::AllocateItem(24);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(item) % 8, 0u);
    TStoreHeap::Free(item, 24);
}

// Blocks are freed in any order and cut again, texts and items mixed, while the others keep
// their bytes: a free list that handed out a block twice, or a part of a block still in use,
// would overwrite one of them.
TEST(TStoreHeapTest, ReusedBlocksNeverOverlapBlocksInUse) {
    struct TBlock {
        char* Bytes;
        std::size_t Size;
        char Fill;
        bool Item;
    };
    TSizes random;
    std::vector<TBlock> live;
    for (int step = 0; step < 60'000; ++step) {
        if (!live.empty() && random.Between(0, 2) == 0) {
            const std::size_t at = random.Between(0, live.size() - 1);
            const TBlock gone = live[at];
            ASSERT_EQ(std::string(gone.Bytes, gone.Size), std::string(gone.Size, gone.Fill));
            TStoreHeap::Free(gone.Bytes, gone.Size);
            live[at] = live.back();
            live.pop_back();
            continue;
        }
        const bool item = random.Between(0, 3) == 0;
        // Mostly sizes of notes, sometimes of long texts that fall into rounded classes.
        const std::size_t size =
            random.Between(0, 9) == 0 ? random.Between(513, 70'000) : random.Between(1, 160);
        char* bytes = item ? static_cast<char*>(TStoreHeap::AllocateItem(size))
                           : TStoreHeap::AllocateBytes(size);
        const char fill = static_cast<char>('a' + step % 26);
        std::memset(bytes, fill, size);
        live.push_back({bytes, size, fill, item});
    }
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;
    for (const TBlock& block : live) {
        EXPECT_EQ(std::string(block.Bytes, block.Size), std::string(block.Size, block.Fill));
        const auto start = reinterpret_cast<std::uintptr_t>(block.Bytes);
        spans.emplace_back(start, start + block.Size);
        if (block.Item) {
            EXPECT_EQ(start % 8, 0u);
        }
    }
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) {
        EXPECT_LE(spans[i - 1].second, spans[i].first);
    }
    for (const TBlock& block : live) {
        TStoreHeap::Free(block.Bytes, block.Size);
    }
}

// The length before the bytes takes one byte up to 127, two up to 16,383, more beyond.
TEST(TStoreHeapTest, TextsOfEveryLengthClassReadBack) {
    for (const std::size_t length : {0, 1, 127, 128, 16'383, 16'384, 2'100'000}) {
        std::string bytes(length, '\0');
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<char>(i * 7 + 1);
        }
        TVMText text;
        text.Assign(bytes);
        EXPECT_EQ(text.View(), bytes) << length;
        text.Assign(text.View().substr(length / 2));
        EXPECT_EQ(text.View(), bytes.substr(length / 2)) << length;
    }
}

TEST(TStoreHeapTest, ItemsMadeInTheHeapBehaveAsAnyOther) {
    TStoreHeap::ReleaseHeldBlocks();
    const std::size_t before = TStoreHeap::LiveChunks();
    {
        auto* top = new TVMFolder;
        for (int i = 0; i < 50'000; ++i) {
            AddNote(top, "note " + std::to_string(i));
        }
        delete top->Notes(7);
        EXPECT_EQ(top->NoteCount(), 49'999);
        EXPECT_EQ(top->Notes(7)->Text(), "note 8");
        delete top;
    }
    TStoreHeap::ReleaseHeldBlocks();
    // What the thread still cuts from stays until its chunks are full.
    EXPECT_LE(TStoreHeap::LiveChunks(), before + 2);
}

// A session that edits the same notes again and again, and now and then adds one that stays,
// needs the memory of what it keeps, not of every text it ever wrote: each new text takes the
// place of an old one of its size. Without that, every chunk keeps a few of the notes that
// stay and is never given back.
TEST(TStoreHeapTest, ALongSessionOfEditsReusesWhatItFrees) {
    TStoreHeap::ReleaseHeldBlocks();
    const std::size_t before = TStoreHeap::LiveChunks();
    {
        TVMFolder folder;
        std::vector<TVMNote*> edited;
        for (int i = 0; i < 1000; ++i) {
            edited.push_back(AddNote(&folder, TextOfLength(80, 'n')));
        }
        TSizes random;
        for (int round = 0; round < 1000; ++round) {
            AddNote(&folder, "kept " + std::to_string(round));
            for (int edit = 0; edit < 500; ++edit) {
                TVMNote* note = edited[random.Between(0, edited.size() - 1)];
                note->SetText(TextOfLength(random.Between(20, 140), char('a' + edit % 26)));
            }
        }
        TStoreHeap::ReleaseHeldBlocks();
        // The 2,000 notes and their texts take a quarter of a chunk; 50 MB of texts were
        // written.
        EXPECT_LE(TStoreHeap::LiveChunks(), before + 4);
    }
    TStoreHeap::ReleaseHeldBlocks();
    EXPECT_LE(TStoreHeap::LiveChunks(), before + 2);
}

// A thread that frees a block and asks for one of the same size gets the same block back, for
// exact and for rounded sizes, texts and items alike. Each size runs on a thread of its own,
// whose heap holds no other free block.
TEST(TStoreHeapTest, AFreedBlockIsCutAgainForItsSize) {
    for (const std::size_t size : {1, 5, 33, 512, 513, 4000, 70'000}) {
        for (const bool item : {false, true}) {
            const void* first = nullptr;
            const void* second = nullptr;
            std::thread([&] {
                void* block =
                    item ? TStoreHeap::AllocateItem(size) : TStoreHeap::AllocateBytes(size);
                first = block;
                TStoreHeap::Free(block, size);
                TStoreHeap::ReleaseHeldBlocks();
                block = item ? TStoreHeap::AllocateItem(size) : TStoreHeap::AllocateBytes(size);
                second = block;
                TStoreHeap::Free(block, size);
            }).join();
            EXPECT_EQ(first, second) << size << (item ? " item" : " bytes");
        }
    }
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESTAMOOR_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VESTAMOOR_TEST_ASAN 1
#endif

#ifdef VESTAMOOR_TEST_ASAN
// The store heap stays in builds with AddressSanitizer, which must still see a use of a note
// after it was deleted.
TEST(TStoreHeapDeathTest, AUseOfADeletedNoteIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            TVMFolder folder;
            TVMNote* note = AddNote(&folder, "gone");
            delete note;
            const volatile double stamp = note->Stamp();
            static_cast<void>(stamp);
        },
        "use-after-poison");
}
#endif
