#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "VM/TStoreHeap.h"
#include "VM/TVMFolder.h"
#include "VM/TVMText.h"
#include "tests/support/SampleTrees.h"

// A chunk goes back to the system once everything cut from it is freed, also when another
// thread frees it and when the thread that cut it has ended meanwhile.
TEST(TStoreHeapTest, AChunkGoesWhenItsLastBlockGoes) {
    if (!TStoreHeap::CutsFromChunks()) {
        GTEST_SKIP() << "this build allocates every block from the ordinary heap";
    }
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
        TStoreHeap::Free(item);
    }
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
        TStoreHeap::Free(blocks[i]);
    }
    void* item = TStoreHeap::AllocateItem(24);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(item) % 8, 0u);
    TStoreHeap::Free(item);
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
    // What the thread still cuts from stays until its chunks are full.
    EXPECT_LE(TStoreHeap::LiveChunks(), before + 2);
}
