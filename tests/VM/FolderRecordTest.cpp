#include <gtest/gtest.h>

#include <string>

#include "VM/EVMFLoadError.h"
#include "VM/EVMFNestingError.h"
#include "VM/TVMFolder.h"
#include "VM/TVestamoorFile.h"
#include "platform/EReadError.h"
#include "platform/EWriteError.h"
#include "platform/Exception.h"
#include "platform/TMemoryStream.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TFailingStream.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TTempDir.h"

namespace {

// The folder of the store's worked example: "abc" with one note "hi".
void BuildExample(TVMFolder& folder) {
    folder.SetText("abc");
    folder.SetStamp(At(1998, 3, 10, 23, 45, 0));
    AddNote(&folder, "hi", At(1998, 3, 11, 8, 5, 30));
}

std::string ExampleRecord() {
    return TStoreBytes()
        .Stamp(1998, 3, 10, 23, 45, 0)
        .Text("abc")
        .Count(1)
        .Stamp(1998, 3, 11, 8, 5, 30)
        .Text("hi")
        .Count(0);
}

std::string Record(TVMFolder& folder) {
    TMemoryStream stream;
    folder.SaveToStream(stream);
    return stream.Bytes();
}

void Load(TVMFolder& folder, const std::string& bytes) {
    TMemoryStream stream(bytes);
    folder.LoadFromStream(stream);
}

}  // namespace

TEST(FolderRecordTest, TheWorkedExampleIsWrittenByteForByte) {
    TVMFolder folder;
    BuildExample(folder);
    EXPECT_EQ(Record(folder), ExampleRecord());
    EXPECT_FALSE(folder.Modified());
}

TEST(FolderRecordTest, TheWorkedExampleReadsBackToTheSameFolder) {
    TVMFolder expected;
    BuildExample(expected);
    TVMFolder read;
    read.NewNote();
    Load(read, ExampleRecord());
    EXPECT_EQ(Outline(read), Outline(expected));
    EXPECT_FALSE(read.Modified());
}

TEST(FolderRecordTest, ANoteRecordHoldsStampLengthAndText) {
    TVMNote note;
    note.SetText("");
    note.SetStamp(At(1998, 3, 11, 8, 5, 30));
    TMemoryStream stream;
    note.SaveToStream(stream);
    EXPECT_EQ(stream.Bytes(), std::string(TStoreBytes().Stamp(1998, 3, 11, 8, 5, 30).Text("")));
    TVMNote read;
    read.SetText("old");
    stream.SetPosition(0);
    read.LoadFromStream(stream);
    EXPECT_EQ(read.Text(), "");
    EXPECT_EQ(read.Stamp(), At(1998, 3, 11, 8, 5, 30));
}

// Every byte value, CR LF included, goes through untranslated, and the tree keeps its order.
TEST(FolderRecordTest, ATreeReadsBackWithItsTextsOrderAndStamps) {
    std::string allBytes;
    for (int b = 0; b < 256; ++b) {
        allBytes.push_back(static_cast<char>(b));
    }
    TVMFolder top;
    top.SetText("Top\r\nsecond line");
    AddNote(&top, allBytes, At(2001, 2, 3, 4, 5, 6));
    AddNote(&top, "\r\n\r\n", At(1, 1, 1, 0, 0, 0));
    TVMFolder* a = AddFolder(&top, "A", At(9999, 12, 31, 23, 59, 59));
    AddNote(a, "inside", At(2020, 2, 29, 12, 0, 0));
    AddFolder(AddFolder(a, "A1"), "A1x");
    AddFolder(&top, "B");
    top.SetStamp(At(1999, 1, 1, 0, 0, 0));

    TVMFolder read;
    Load(read, Record(top));
    EXPECT_EQ(Outline(read), Outline(top));
    EXPECT_FALSE(read.IsModified());
}

TEST(FolderRecordTest, WritingClearsTheFlagsOfEveryFolderWritten) {
    TVMFolder top;
    TVMFolder* deep = AddChain(&top, 3);
    deep->SetText("changed");
    EXPECT_TRUE(top.IsModified());
    Record(top);
    EXPECT_FALSE(top.IsModified());
    EXPECT_FALSE(deep->Modified());
}

// Reading replaces the children, and what is read is plain notes and folders whatever the
// writer's classes were.
TEST(FolderRecordTest, ReadingReplacesTheChildrenWithPlainItems) {
    TVMFolder written;
    written.SetText("w");
    TVestamoorFile* file = new TVestamoorFile(&written);
    file->SetText("file");
    file->SetFileName("/nowhere/file.VMF");

    TVMFolder read;
    AddNote(&read, "old note");
    AddFolder(&read, "old folder");
    Load(read, Record(written));
    EXPECT_EQ(read.NoteCount(), 0);
    ASSERT_EQ(read.FolderCount(), 1);
    EXPECT_EQ(read.Folders(0)->Text(), "file");
    EXPECT_EQ(dynamic_cast<TVestamoorFile*>(read.Folders(0)), nullptr);
}

TEST(FolderRecordTest, ACountOfZeroOrBelowReadsAsNoItems) {
    TVMFolder read;
    Load(read, TStoreBytes().Note("t").Count(-5).Count(-1));
    EXPECT_EQ(read.Text(), "t");
    EXPECT_EQ(read.NoteCount(), 0);
    EXPECT_EQ(read.FolderCount(), 0);
}

// A read that fails keeps what it read so far, and the folder stays marked.
TEST(FolderRecordTest, FailuresStopTheReadAndKeepWhatWasRead) {
    struct TCase {
        const char* What;
        std::string Bytes;
        std::string Message;
        int NotesRead;
    };
    const TCase cases[] = {
        {"a note count with a wrong check word",
         TStoreBytes().Note("f").Guard(1, 1).Note("n").Count(0), "Invalid VMF file", 0},
        {"a stream that ends inside a note's text",
         TStoreBytes().Note("f").Count(2).Note("first").Stamp(2000, 1, 1).Count(10).Raw("short"),
         "Stream read error", 2},
        {"a stream that ends before the folder count", TStoreBytes().Note("f").Count(1).Note("n"),
         "Stream read error", 1},
        {"a negative text length", TStoreBytes().Note("f").Count(1).Stamp(2000, 1, 1).Count(-3),
         "Stream read error", 1},
        {"a note stamped 31 April",
         TStoreBytes().Note("f").Count(1).Stamp(1998, 4, 31).Text("n").Count(0),
         "Invalid argument to date encode", 1},
        {"a sub-folder with a damaged count",
         TStoreBytes().Note("f").Count(0).Count(1).Note("sub").Guard(0, 0), "Invalid VMF file", 0},
    };
    for (const TCase& c : cases) {
        TVMFolder read;
        try {
            Load(read, c.Bytes);
            ADD_FAILURE() << c.What << " was read";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.What;
        }
        EXPECT_EQ(read.Text(), "f") << c.What;
        EXPECT_EQ(read.NoteCount(), c.NotesRead) << c.What;
        // Making a child marks the folder, and the read stops before the flag is cleared.
        EXPECT_EQ(read.Modified(), read.NoteCount() + read.FolderCount() > 0) << c.What;
    }
}

// A record cut at any byte fails with the stream's read error.
TEST(FolderRecordTest, ARecordCutAnywhereFailsWithTheReadError) {
    const std::string record = ExampleRecord();
    for (std::size_t limit = 0; limit < record.size(); ++limit) {
        TMemoryStream inner(record);
        TFailingStream stream(inner, limit);
        TVMFolder read;
        EXPECT_THROW(read.LoadFromStream(stream), EReadError) << limit;
    }
}

// A damaged length larger than the rest of the stream fails before any memory is set aside
// for it: the note's text is not even resized.
TEST(FolderRecordTest, ALengthBeyondTheStreamFailsBeforeTakingMemory) {
    const std::string bytes = FixtureBytes("text-length-2GiB-in-100-bytes.VMF");
    TMemoryStream stream(bytes);
    stream.SetPosition(TVestamoorFile::HeaderSize);
    TVMNote note;
    EXPECT_THROW(note.LoadFromStream(stream), EReadError);
    EXPECT_TRUE(note.Text().empty());
}

// A stream that fails half-way through a write stops the write before the final step, so the
// folder keeps its flag.
TEST(FolderRecordTest, AFailedWriteLeavesTheFolderModified) {
    TVMFolder top;
    BuildExample(top);
    for (std::size_t limit = 0; limit < ExampleRecord().size(); limit += 7) {
        TMemoryStream inner;
        TFailingStream stream(inner, limit);
        top.NewNote();
        EXPECT_THROW(top.SaveToStream(stream), EWriteError) << limit;
        EXPECT_TRUE(top.Modified()) << limit;
        delete top.Notes(top.NoteCount() - 1);
    }
}

// Folder records nest at most TVMFolder::MaxNesting deep. A file at the bound is read, and
// every recursive operation works on it; one level more is refused.
TEST(FolderRecordTest, NestingIsReadUpToTheBoundAndRefusedPastIt) {
    TVMFolder top;
    {
        TMemoryStream atBound(NestedStoreFile(TVMFolder::MaxNesting));
        atBound.SetPosition(TVestamoorFile::HeaderSize);
        top.LoadFromStream(atBound);
    }
    EXPECT_EQ(top.TotalCount(), TVMFolder::MaxNesting - 1);
    const TVMFolder* deepest = &top;
    while (deepest->FolderCount() > 0) {
        deepest = deepest->Folders(0);
    }
    EXPECT_EQ(deepest->Text(), "L" + std::to_string(TVMFolder::MaxNesting));
    EXPECT_FALSE(top.IsModified());

    const std::string record = Record(top);
    EXPECT_EQ(record, NestedStoreFile(TVMFolder::MaxNesting).substr(TVestamoorFile::HeaderSize));
    TVMFolder copy;
    top.AssignToFolder(&copy);
    EXPECT_EQ(copy.TotalCount(), TVMFolder::MaxNesting - 1);

    TVMFolder past;
    TMemoryStream pastBound(NestedStoreFile(TVMFolder::MaxNesting + 1));
    pastBound.SetPosition(TVestamoorFile::HeaderSize);
    try {
        past.LoadFromStream(pastBound);
        FAIL() << "a record past the bound was read";
    } catch (const EVMFLoadError& e) {
        EXPECT_EQ(e.Message(), "Invalid VMF file");
    }
    // The bound counts from the record being read, so a later read starts from level 1 again.
    TMemoryStream again(NestedStoreFile(TVMFolder::MaxNesting));
    again.SetPosition(TVestamoorFile::HeaderSize);
    EXPECT_NO_THROW(past.LoadFromStream(again));
}

// A read stopped at the bound keeps what it read of the levels above, as any failed read does,
// but makes no folder for the record it refused: what it leaves is a tree that a write accepts
// and that reads back as it is. It used to keep an empty folder one level past the bound, which
// the write then refused.
TEST(FolderRecordTest, AReadStoppedAtTheBoundLeavesATreeThatWritesAgain) {
    TVMFolder top;
    TMemoryStream pastBound(NestedStoreFile(TVMFolder::MaxNesting + 1));
    pastBound.SetPosition(TVestamoorFile::HeaderSize);
    EXPECT_THROW(top.LoadFromStream(pastBound), EVMFLoadError);
    int levels = 1;
    const TVMFolder* deepest = &top;
    while (deepest->FolderCount() > 0) {
        deepest = deepest->Folders(0);
        ++levels;
    }
    EXPECT_EQ(levels, TVMFolder::MaxNesting);
    EXPECT_EQ(deepest->Text(), "L" + std::to_string(TVMFolder::MaxNesting));
    EXPECT_TRUE(top.IsModified());

    std::string record;
    ASSERT_NO_THROW(record = Record(top));
    TVMFolder reread;
    Load(reread, record);
    EXPECT_EQ(Outline(reread), Outline(top));
}

// A write makes only records that a read accepts: a tree one level deeper than the bound is
// refused before the first byte, and its flags stay set.
TEST(FolderRecordTest, NestingPastTheBoundIsNotWritten) {
    TVMFolder top;
    AddChain(&top, TVMFolder::MaxNesting - 1);
    TMemoryStream atBound(Record(top));
    TVMFolder read;
    read.LoadFromStream(atBound);
    EXPECT_EQ(read.TotalCount(), TVMFolder::MaxNesting - 1);

    TVMFolder past;
    AddNote(AddChain(&past, TVMFolder::MaxNesting), "too deep");
    TMemoryStream sink;
    try {
        past.SaveToStream(sink);
        FAIL() << "a record past the bound was written";
    } catch (const EVMFNestingError& e) {
        EXPECT_EQ(e.Message(), "Folders nested deeper than 1000 levels cannot be saved");
    }
    EXPECT_EQ(sink.Size(), 0);
    EXPECT_TRUE(past.Modified());
}
