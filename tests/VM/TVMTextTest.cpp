#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "VM/TStoreHeap.h"
#include "VM/TVMFolder.h"
#include "VM/TVMText.h"
#include "platform/TMemoryStream.h"
#include "tests/support/TStoreBytes.h"

namespace {

std::string TextOfLength(std::size_t length, int seed) {
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(seed) * 7 + 1) & 0xFF);
    }
    return text;
}

// The notes' texts, each after the note has answered a virtual call with its place and has
// given its folder, so that a note whose first bytes were overwritten shows as well.
std::vector<std::string> NoteTextsOf(const TVMFolder& folder) {
    std::vector<std::string> texts;
    for (int i = 0; i < folder.NoteCount(); ++i) {
        const TVMNote* note = folder.Notes(i);
        const bool whole = note->Parent() == &folder && note->IndexInParent() == i;
        texts.push_back(whole ? std::string(note->Text()) : "(damaged)");
    }
    return texts;
}

// The first note whose text differs, or -1: a whole list would bury the difference.
long FirstDifferentNote(const std::vector<std::string>& expected,
                        const std::vector<std::string>& actual) {
    for (std::size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
        if (i >= expected.size() || i >= actual.size() || expected[i] != actual[i]) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

}  // namespace

// Texts short enough to lie in the text's own eight bytes, and every length class beyond.
TEST(TVMTextTest, EveryLengthReadsBackAfterAnyOther) {
    const std::size_t lengths[] = {0, 1, 6, 7, 8, 9, 127, 128, 16'383, 16'384, 7, 0, 300, 1};
    TVMText text;
    for (const std::size_t length : lengths) {
        const std::string bytes = TextOfLength(length, static_cast<int>(length));
        text.Assign(bytes);
        EXPECT_EQ(text.View(), bytes) << length;
        EXPECT_EQ(text.Extra(), 0u) << length;
    }
    // A view of the text itself, shorter and in place or in a block of its own.
    text.Assign(TextOfLength(7, 3));
    text.Assign(text.View().substr(2));
    EXPECT_EQ(text.View(), TextOfLength(7, 3).substr(2));
}

// A note read from a file holds its text in its own block, sized for it. Every later text,
// longer, shorter, empty or as long again, is kept whole and moves neither the note nor the
// texts of its neighbours; notes are added and deleted as after any read; and each note's
// block goes back at the size it was cut at, so that blocks cut again afterwards overlap no
// note that stays. It runs on a thread of its own, whose heap holds no other block.
TEST(TVMTextTest, ANoteReadFromAFileTakesAnyTextAndGivesBackItsWholeBlock) {
    std::thread([] {
        TStoreBytes bytes;
        bytes.Stamp(2000, 1, 1).Text("Folder").Count(600);
        std::vector<std::string> expected;
        for (int i = 0; i < 600; ++i) {
            expected.push_back(TextOfLength(static_cast<std::size_t>(i % 530), i));
            bytes.Note(expected.back());
        }
        bytes.Count(0);
        TVMFolder folder;
        TMemoryStream stream(static_cast<std::string>(bytes));
        folder.LoadFromStream(stream);
        ASSERT_EQ(FirstDifferentNote(expected, NoteTextsOf(folder)), -1);

        // Each length relative to the text as it was read, in turn on each note.
        const long changes[] = {+1, -1, 0, -100000, +3, -3, +8, -8, +200, +600, +20'000, 0};
        for (int i = 0; i < 600; ++i) {
            const long length = static_cast<long>(i % 530) + changes[i % std::size(changes)];
            expected[i] = TextOfLength(length < 0 ? 0 : static_cast<std::size_t>(length), i + 1);
            folder.Notes(i)->SetText(expected[i]);
        }
        ASSERT_EQ(FirstDifferentNote(expected, NoteTextsOf(folder)), -1);
        // And back to a text as long as the one read.
        for (int i = 0; i < 600; i += 5) {
            expected[i] = TextOfLength(static_cast<std::size_t>(i % 530), i + 2);
            folder.Notes(i)->SetText(expected[i]);
        }
        ASSERT_EQ(FirstDifferentNote(expected, NoteTextsOf(folder)), -1);

        for (int i = 0; i < 50; ++i) {
            expected.push_back("added " + std::to_string(i));
            folder.NewNote()->SetText(expected.back());
        }
        for (int i = static_cast<int>(expected.size()) - 1; i >= 0; i -= 3) {
            delete folder.Notes(i);
            expected.erase(expected.begin() + i);
        }
        ASSERT_EQ(FirstDifferentNote(expected, NoteTextsOf(folder)), -1);

        TStoreHeap::ReleaseHeldBlocks();
        std::vector<std::pair<void*, std::size_t>> cut;
        for (int round = 0; round < 40; ++round) {
            for (std::size_t size = 8; size <= 520; size += 8) {
                void* block = TStoreHeap::AllocateItem(size);
                std::memset(block, 0xEE, size);
                cut.emplace_back(block, size);
            }
        }
        EXPECT_EQ(FirstDifferentNote(expected, NoteTextsOf(folder)), -1);
        for (const auto& [block, size] : cut) {
            TStoreHeap::Free(block, size);
        }
    }).join();
}
