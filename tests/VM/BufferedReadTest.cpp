#include <gtest/gtest.h>

#include <string>

#include "VM/TVMFolder.h"
#include "platform/EConvertError.h"
#include "platform/Exception.h"
#include "platform/TFileStream.h"
#include "platform/TMemoryStream.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TTempDir.h"

namespace {

// A record with texts on both sides of the file stream's buffer and of the one-byte length
// prefix of the store's texts.
std::string LongRecord() {
    TStoreBytes bytes;
    bytes.Stamp(2001, 2, 3, 4, 5, 6).Text("top").Count(5);
    for (const std::size_t length : {0, 1, 127, 128, 70'000}) {
        std::string text(length, 'x');
        for (std::size_t i = 0; i < length; ++i) {
            text[i] = static_cast<char>('a' + i % 26);
        }
        bytes.Stamp(2002, 3, 4, 5, 6, 7).Text(text);
    }
    return bytes.Count(1).Stamp(2003, 1, 1).Text("sub").Count(1).Note("inner").Count(0);
}

// The folder's notes and stamps, with a stamp taken from the clock (that of a note made
// before its own stamp could be read) shown as "now".
std::string Contents(const TVMFolder& folder, TDateTime start) {
    std::string out = std::string(folder.Text()) + "\n";
    for (int i = 0; i < folder.NoteCount(); ++i) {
        const TVMNote* note = folder.Notes(i);
        out += std::string(note->Text()) + " @ " +
               (note->Stamp() >= start ? std::string("now") : std::to_string(note->Stamp())) + "\n";
    }
    for (int i = 0; i < folder.FolderCount(); ++i) {
        out += Contents(*folder.Folders(i), start);
    }
    return out;
}

// Reads `bytes` into a new folder; returns what the folder then holds and the error's message.
std::string ReadThrough(TStream& stream, TDateTime start) {
    TVMFolder folder;
    std::string message = "no error";
    try {
        folder.LoadFromStream(stream);
    } catch (const Exception& e) {
        message = e.Message();
    }
    return message + "\n" + Contents(folder, start);
}

}  // namespace

// The file stream hands the reader its buffer directly; a memory stream goes through `Read`.
// Cut at any byte, both leave the same items, texts and stamps behind, with the same error:
// a note cut in its text keeps the record's length, what was read and zero bytes after it.
TEST(BufferedReadTest, AFileReadsAsAMemoryStreamAlsoWhenCut) {
    const TTempDir dir;
    const std::string record = LongRecord();
    const TDateTime start = Now();
    std::size_t cuts = 0;
    for (std::size_t length = 0; length <= record.size(); ++length) {
        // Every byte near the fields, and a sample of those inside the long text.
        if (length > 500 && length + 200 < record.size() && length % 997 != 0) {
            continue;
        }
        ++cuts;
        const std::string bytes = record.substr(0, length);
        TMemoryStream memory(bytes);
        const std::string fromMemory = ReadThrough(memory, start);
        TFileStream file(dir.Write("cut.VMF", bytes), TFileStream::fmOpenRead);
        EXPECT_EQ(ReadThrough(file, start), fromMemory) << "cut at " << length;
        EXPECT_EQ(fromMemory.rfind("no error", 0) == 0, length == record.size()) << length;
    }
    EXPECT_GT(cuts, 600u);
}

TEST(BufferedReadTest, ANoteWhoseStampDoesNotExistIsKeptWithTheTimeOfMaking) {
    const std::string bytes = TStoreBytes()
                                  .Stamp(2000, 1, 1)
                                  .Text("top")
                                  .Count(2)
                                  .Note("first")
                                  .Stamp(1998, 4, 31)
                                  .Text("second");
    TMemoryStream stream(bytes);
    TVMFolder folder;
    const TDateTime before = Now();
    EXPECT_THROW(folder.LoadFromStream(stream), EConvertError);
    ASSERT_EQ(folder.NoteCount(), 2);
    EXPECT_EQ(folder.Notes(0)->Stamp(), At(2000, 1, 1));
    EXPECT_GE(folder.Notes(1)->Stamp(), before);
    EXPECT_TRUE(folder.Notes(1)->Text().empty());
    EXPECT_TRUE(folder.Modified());
}
