// The bytes of a store file made for a background write are those the store writes itself,
// whether the file is made on one thread or its sub-folders side by side on several.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "VM/VM.h"
#include "VMEdit/TPieceStream.h"
#include "VMEdit/TStoreEncoder.h"
#include "platform/TMemoryStream.h"
#include "tests/support/SampleTrees.h"

namespace {

struct TEncoderCase {
    const char* Name;
    int Folders;
    int NotesPerFolder;
    /// Sub-folders in each folder, each with `NotesPerFolder` notes too.
    int SubFolders = 0;
};

void PrintTo(const TEncoderCase& c, std::ostream* os) {
    *os << c.Name;
}

class TStoreEncoderTest : public testing::TestWithParam<TEncoderCase> {};

TEST_P(TStoreEncoderTest, MakesTheBytesTheStoreWrites) {
    TVestamoorFile file(nullptr);
    file.SetText("Encoded");
    AddNote(&file, "a note of the file's own");
    for (int f = 0; f < GetParam().Folders; ++f) {
        TVMFolder* folder = AddFolder(&file, "folder " + std::to_string(f));
        for (int n = 0; n < GetParam().NotesPerFolder; ++n) {
            AddNote(folder, "note " + std::to_string(f) + "." + std::to_string(n));
        }
        for (int s = 0; s < GetParam().SubFolders; ++s) {
            TVMFolder* sub = AddFolder(folder, "sub " + std::to_string(s));
            for (int n = 0; n < GetParam().NotesPerFolder; ++n) {
                AddNote(sub, "deep " + std::to_string(s) + "." + std::to_string(n));
            }
        }
        if (f == 1) {
            // A store file moved below another is written as a plain folder.
            AddNote(new TVestamoorFile(folder), "in a nested store file");
        }
    }
    TMemoryStream expected;
    file.SaveToStream(expected);

    TPieceStream stream;
    TStoreEncoder::Encode(file, stream);
    std::string bytes;
    for (const TFileWrite::TPiece& piece : stream.TakePieces()) {
        bytes.append(piece.Bytes.get(), piece.Size);
    }
    ASSERT_EQ(bytes.size(), expected.Bytes().size());
    EXPECT_TRUE(bytes == expected.Bytes());
    EXPECT_FALSE(file.IsModified());
}

const TEncoderCase Cases[] = {
    {"ASmallFileOnOneThread", 3, 10},
    {"ALargeFileOnSeveralThreads", 37, 3000},
    {"ALargeFileWithOneSubFolder", 1, 120'000},
    {"ALargeFileOfFewFoldersWithManySubFolders", 2, 2000, 40},
};

INSTANTIATE_TEST_SUITE_P(Files, TStoreEncoderTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
