#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VM/EVMFLoadError.h"
#include "VM/EVMFNestingError.h"
#include "VM/TVestamoorFile.h"
#include "platform/EFCreateError.h"
#include "platform/EFOpenError.h"
#include "platform/EWriteError.h"
#include "platform/FileSystem.h"
#include "platform/TMemoryStream.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TFailingStoreFile.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

namespace {

class TVestamoorFileTest : public testing::Test {
protected:
    // Declaration order matters here: settings reads dir.Path() while it is built, so dir must
    // come first. Destruction runs in reverse, so root goes while the directory and the settings
    // are still there.
    TTempDir dir;
    TStoreSettingsScope settings{dir.Path().string()};
    TVMFolder root;

    // Keeps the fixture's own name for the copy, so callers can find it again with
    // dir.File(fixture). The folder is made as a child of root and callers do not delete it.
    // LoadOnOpen must already have its intended value, because Open acts on it here.
    TVestamoorFile* CopyAndOpen(const std::string& fixture) {
        const std::string path = dir.Write(fixture, FixtureBytes(fixture));
        TVestamoorFile* file = new TVestamoorFile(&root);
        file->Open(path);
        return file;
    }
};

}  // namespace

TEST_F(TVestamoorFileTest, TheWorkedExampleIsWrittenAsItsHundredAndThirtyThreeBytes) {
    TVestamoorFile* file = new TVestamoorFile(&root);
    file->SetText("abc");
    file->SetStamp(At(1998, 3, 10, 23, 45, 0));
    AddNote(file, "hi", At(1998, 3, 11, 8, 5, 30));
    const std::string path = dir.File("example.VMF");
    file->SaveToFile(path);
    // Comparing with stored bytes pins the format itself; a round trip would still pass if writer
    // and reader changed together.
    EXPECT_EQ(TTempDir::Read(path), FixtureBytes("worked-example.VMF"));
    EXPECT_FALSE(file->IsModified());
    // SaveToFile clears the modified flag but does not adopt the path, so a later Save would still
    // have to make up a name.
    EXPECT_EQ(file->FileName(), "");
}

TEST_F(TVestamoorFileTest, OpeningReadsTheWholeFileByDefault) {
    TVestamoorFile* file = CopyAndOpen("worked-example.VMF");
    EXPECT_TRUE(file->Loaded());
    EXPECT_EQ(file->FileName(), dir.File("worked-example.VMF"));
    EXPECT_EQ(file->HeaderCount(), 1);
    EXPECT_EQ(file->Text(), "abc");
    EXPECT_EQ(file->Stamp(), At(1998, 3, 10, 23, 45, 0));
    ASSERT_EQ(file->NoteCount(), 1);
    EXPECT_EQ(file->Notes(0)->Text(), "hi");
    EXPECT_EQ(file->Notes(0)->Stamp(), At(1998, 3, 11, 8, 5, 30));
    // Reading fills in text, stamp and notes without counting as a change; otherwise a Save
    // straight after Open would rewrite the file.
    EXPECT_FALSE(file->IsModified());
}

// Texts of every size, some longer than the file stream's buffer, cross its boundaries at
// every kind of offset; the file must read back exactly as it was written.
TEST_F(TVestamoorFileTest, ALargeFileReadsBackAsItWasWritten) {
    TVestamoorFile* file = new TVestamoorFile(&root);
    file->SetText("large");
    file->SetStamp(At(2000, 1, 1));
    TVMFolder* sub = AddFolder(file, "sub");
    for (int i = 0; i < 400; ++i) {
        // Squaring makes the sizes jump about instead of growing evenly: i = 20 gives 2800, i = 21
        // gives 3087 % 3000 = 87, and i = 0 gives an empty text.
        const std::size_t size = static_cast<std::size_t>(i * i * 7 % 3000);
        // Every third note goes into the subfolder, so the file holds records at two depths. The
        // moduli keep each stamp valid; the day, for instance, stays within 1 to 28 and so exists
        // in every month.
        AddNote(i % 3 == 0 ? sub : file, std::string(size, static_cast<char>('a' + i % 26)),
                At(2000 + i % 20, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i % 60));
    }
    // One text far longer than the others, made of a byte above the ASCII range, which must come
    // back unconverted.
    AddNote(sub, std::string(200'000, '\xE9'), At(2010, 1, 1));
    const std::string path = dir.File("large.VMF");
    file->SaveToFile(path);
    ASSERT_GT(std::filesystem::file_size(path), 600'000U);
    TVestamoorFile* read = new TVestamoorFile(&root);
    read->Open(path);
    // Compared as a whole, so that a difference does not print both large outlines.
    EXPECT_TRUE(Outline(*read) == Outline(*file));
    // The header counts everything below the file folder: 400 notes from the loop, the long note
    // and the subfolder make 402.
    EXPECT_EQ(read->HeaderCount(), 402);
}

// Without LoadOnOpen only the header and the folder's own note part are read; the count is
// the header's, whatever the file holds, until the whole file is loaded.
TEST_F(TVestamoorFileTest, HeaderOnlyOpeningTakesTitleStampAndHeaderCount) {
    LoadOnOpen = false;
    TVestamoorFile* file = CopyAndOpen("header-count-says-99.VMF");
    EXPECT_FALSE(file->Loaded());
    EXPECT_EQ(file->Text(), "abc");
    EXPECT_EQ(file->Stamp(), At(1998, 3, 10, 23, 45, 0));
    EXPECT_EQ(file->NoteCount(), 0);
    EXPECT_EQ(file->HeaderCount(), 99);
    EXPECT_EQ(file->TotalCount(), 99);
    // The parent adds the file folder itself to the count it reports: 1 + 99 = 100.
    EXPECT_EQ(root.TotalCount(), 100);

    file->Load();
    EXPECT_TRUE(file->Loaded());
    EXPECT_EQ(file->NoteCount(), 1);
    EXPECT_EQ(file->TotalCount(), 1);
    // Loading does not correct HeaderCount. TotalCount turns to the real content while HeaderCount
    // goes on repeating what the header said, so it is no measure of what is in memory.
    EXPECT_EQ(file->HeaderCount(), 99);
}

// LoadFromFile checks the header before it touches the folder, so a file refused at that point
// costs no content and the folder still counts as loaded. Open behaves differently, as the next
// test shows.
TEST_F(TVestamoorFileTest, AHeaderThatFailsItsCheckStopsTheReadBeforeAnyChildGoes) {
    TVestamoorFile* file = new TVestamoorFile(&root);
    AddNote(file, "kept");
    const std::string path = dir.Write("bad.VMF", FixtureBytes("magic-lowercase-letter.VMF"));
    EXPECT_THROW(file->LoadFromFile(path), EVMFLoadError);
    EXPECT_EQ(file->NoteCount(), 1);
    EXPECT_TRUE(file->Loaded());
}

// Open gives up the old content and takes the new name before it tries the file. After a failure
// the folder is therefore empty, not loaded and named after the missing file, and since Save needs
// a loaded folder it will not write that emptiness out.
TEST_F(TVestamoorFileTest, OpenDeletesTheChildrenEvenWhenTheFileCannotBeOpened) {
    TVestamoorFile* file = new TVestamoorFile(&root);
    AddNote(file, "old");
    AddFolder(file, "old folder");
    const std::string missing = dir.File("missing.VMF");
    try {
        file->Open(missing);
        FAIL() << "a missing file was opened";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + missing);
    }
    EXPECT_EQ(file->NoteCount() + file->FolderCount(), 0);
    EXPECT_EQ(file->FileName(), missing);
    EXPECT_FALSE(file->Loaded());
    EXPECT_EQ(file->HeaderCount(), 0);
}

// Save writes only a folder whose content is in memory and has changed.
TEST_F(TVestamoorFileTest, SaveWritesOnlyWhenLoadedAndModified) {
    TVestamoorFile* loaded = CopyAndOpen("worked-example.VMF");
    // With the file gone, a write by Save would show up as the file reappearing, even if its bytes
    // were unchanged.
    std::filesystem::remove(loaded->FileName());
    loaded->Save();
    EXPECT_FALSE(FileExists(loaded->FileName()));

    LoadOnOpen = false;
    TVestamoorFile* headerOnly = CopyAndOpen("header-count-says-99.VMF");
    const std::string before = TTempDir::Read(headerOnly->FileName());
    // This folder is modified but has only its header in memory. Writing it would replace the
    // notes in the file with nothing, so being modified must not be enough for Save.
    headerOnly->SetText("changed title");
    headerOnly->Save();
    EXPECT_EQ(TTempDir::Read(headerOnly->FileName()), before);

    // Now the first folder is both loaded and modified, so the same call that did nothing above
    // creates the removed file again.
    AddNote(loaded, "new", At(2020, 5, 6, 7, 8, 9));
    loaded->Save();
    TVMFolder other;
    TVestamoorFile* reread = new TVestamoorFile(&other);
    // Must be switched back before Open, or reread would take only the header and the outlines
    // would differ.
    LoadOnOpen = true;
    reread->Open(loaded->FileName());
    EXPECT_EQ(Outline(*reread), Outline(*loaded));
    EXPECT_FALSE(loaded->IsModified());
}

TEST_F(TVestamoorFileTest, SaveNamesANewFolderAfterItsTitleInTheDataFolder) {
    TVestamoorFile* file = new TVestamoorFile(&root);
    file->SetText("Notes\r\nabout things");
    AddNote(file, "n");
    // FileName is still empty, so Save makes one from the first line of the text; what follows the
    // line break plays no part.
    file->Save();
    EXPECT_EQ(file->FileName(), dir.File("Notes.VMF"));
    EXPECT_TRUE(FileExists(dir.File("Notes.VMF")));
    // The name stays, even when the title changes later.
    file->SetText("Renamed");
    file->Save();
    EXPECT_EQ(file->FileName(), dir.File("Notes.VMF"));
}

TEST_F(TVestamoorFileTest, MakeFileNameReplacesTheCharactersThatNamesCannotHold) {
    struct TCase {
        std::string Title;
        std::string Name;
    };
    // Slashes and spaces each become one underscore, so the nine forbidden characters and a space
    // before x give ten. An empty title falls back to VMData, while one of spaces only does not.
    // The text with the zero byte needs its explicit length, or it would end after the a. Bytes
    // above the ASCII range stay as they are.
    const TCase cases[] = {
        {"a/b c", "a_b_c.VMF"},
        {"", "VMData.VMF"},
        {"   ", "___.VMF"},
        {"\\/:*?\"<>| x", "__________x.VMF"},
        {std::string("a\0b", 3), "a_b.VMF"},
        {"Plans\r\nmore", "Plans.VMF"},
        {"\xCF\xEB\xE0\xED", "\xCF\xEB\xE0\xED.VMF"},
    };
    for (const TCase& c : cases) {
        // Without a parent nothing else can delete the folder, so it can live on the stack.
        TVestamoorFile file(nullptr);
        file.SetText(c.Title);
        file.MakeFileName();
        EXPECT_EQ(file.FileName(), dir.File(c.Name)) << c.Title;
    }
}

TEST_F(TVestamoorFileTest, MakeFileNameTakesTheFirstFreeNumberFromTwo) {
    struct TCase {
        std::vector<std::string> Existing;
        std::string Name;
    };
    // The plain name is tried first, then 2, 3 and so on until one is free. With X, X2 and X4
    // taken the gap at 3 is filled, and a lone X2 does not stop the plain X from being used.
    const TCase cases[] = {
        {{}, "X.VMF"},
        {{"X.VMF"}, "X2.VMF"},
        {{"X2.VMF"}, "X.VMF"},
        {{"X.VMF", "X2.VMF"}, "X3.VMF"},
        {{"X.VMF", "X2.VMF", "X4.VMF"}, "X3.VMF"},
    };
    for (const TCase& c : cases) {
        // Each case gets its own directory, since files left from an earlier one would shift the
        // numbers.
        TTempDir data;
        DataDir = data.Path().string();
        for (const std::string& name : c.Existing) {
            data.Write(name, "x");
        }
        TVestamoorFile file(nullptr);
        file.SetText("X");
        file.MakeFileName();
        EXPECT_EQ(file.FileName(), data.File(c.Name));
    }
    // A folder of that name is no file.
    std::filesystem::create_directory(dir.File("X.VMF"));
    // DataDir still names the last case's directory, which was removed when the loop ended, so it
    // must be pointed back at the fixture's.
    DataDir = dir.Path().string();
    TVestamoorFile file(nullptr);
    file.SetText("X");
    file.MakeFileName();
    EXPECT_EQ(file.FileName(), dir.File("X.VMF"));
}

TEST_F(TVestamoorFileTest, WithTheEmptyDataFolderNamesBeginAtTheRoot) {
    DataDir = "";
    TVestamoorFile file(nullptr);
    // The separator is added even after an empty folder name, so the lookup happens in the real
    // root directory. The title is an unlikely one because an existing file of that name would add
    // a number to the result.
    file.SetText("Vestamoor test name that no file has");
    file.MakeFileName();
    EXPECT_EQ(file.FileName(), "/Vestamoor_test_name_that_no_file_has.VMF");
}

// A save that fails half-way leaves the earlier file byte for byte as it was, leaves nothing
// else behind, and leaves the folder modified so that the next save tries again.
TEST_F(TVestamoorFileTest, AFailedSaveLeavesTheEarlierFileAsItWas) {
    const std::string path = dir.Write("keep.VMF", FixtureBytes("worked-example.VMF"));
    for (const std::size_t limit : {0UL, 10UL, 80UL, 100UL, 140UL}) {
        TFailingStoreFile* file = new TFailingStoreFile(&root, limit);
        file->SetText("new content");
        // The texts are 8 and 58 bytes longer than those of the 133-byte worked example, so the
        // whole record comes to about 199 bytes and even the largest limit cuts it short.
        AddNote(file, std::string(60, 'n'));
        EXPECT_THROW(file->SaveToFile(path), EWriteError) << limit;
        EXPECT_EQ(TTempDir::Read(path), FixtureBytes("worked-example.VMF"));
        // Listing the directory also catches a leftover temporary file, which comparing the target
        // alone would miss.
        EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"keep.VMF"});
        EXPECT_TRUE(file->IsModified());
        delete file;
    }
}

TEST_F(TVestamoorFileTest, ASaveToAFileHeldByAnotherOpenerFails) {
    const std::string path = dir.Write("held.VMF", "held");
    // An flock belongs to the open file description, not to the process, so this second opening
    // conflicts with the save although both happen in one process. LOCK_NB makes the test fail at
    // once instead of hanging if the lock cannot be had.
    const int holder = ::open(path.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    TVestamoorFile* file = new TVestamoorFile(&root);
    AddNote(file, "n");
    try {
        file->SaveToFile(path);
        ADD_FAILURE() << "saved over a held file";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + path);
    }
    ::close(holder);
    // The refused save must not have emptied the file on opening it, so its old content is checked
    // as well as the error.
    EXPECT_EQ(TTempDir::Read(path), "held");
    EXPECT_TRUE(file->IsModified());
}

// A tree that the reader would refuse is never written: the save fails before the file is
// opened, so the earlier file stays as it was and nothing else appears beside it.
TEST_F(TVestamoorFileTest, ASaveOfATreeNestedPastTheBoundFailsAndKeepsTheFile) {
    const std::string path = dir.Write("deep.VMF", FixtureBytes("worked-example.VMF"));
    TVestamoorFile* file = new TVestamoorFile(&root);
    // AddChain returns the innermost of MaxNesting nested folders, and the note inside it lies one
    // level past what a file can hold.
    AddNote(AddChain(file, TVMFolder::MaxNesting), "one level too deep");
    EXPECT_THROW(file->SaveToFile(path), EVMFNestingError);
    EXPECT_EQ(TTempDir::Read(path), FixtureBytes("worked-example.VMF"));
    EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"deep.VMF"});
    EXPECT_TRUE(file->IsModified());

    // One level less is the deepest tree a file holds, and it reads back.
    delete file->Folders(0)->Folders(0);
    file->SaveToFile(path);
    TVestamoorFile* read = new TVestamoorFile(&root);
    read->Open(path);
    // Deleting the second folder of the chain took everything below it along, so only the first
    // one is left to count.
    EXPECT_EQ(read->TotalCount(), 1);
    delete file->Folders(0);
    AddChain(file, TVMFolder::MaxNesting - 1);
    file->SaveToFile(path);
    // The same folder is opened a second time. Open drops its old children first, so the count is
    // that of the new chain alone and not one more.
    read->Open(path);
    EXPECT_EQ(read->TotalCount(), TVMFolder::MaxNesting - 1);
}

// Header counts come from files and may be anything; their sum wraps around as 32-bit
// arithmetic does instead of overflowing.
TEST_F(TVestamoorFileTest, HeaderCountsAddUpWithoutOverflow) {
    LoadOnOpen = false;
    // Header-only opening stops after the stamp and text, so these bytes need no child records
    // behind them.
    const std::string path =
        dir.Write("huge.VMF", TStoreBytes().Header(0x7FFFFFFF).Stamp(2000, 1, 1).Text("h"));
    TVestamoorFile* file = new TVestamoorFile(&root);
    file->Open(path);
    AddNote(&root, "n");
    EXPECT_EQ(file->TotalCount(), 0x7FFFFFFF);
    // The file folder, its 0x7FFFFFFF and the note add up to 0x80000001, which as a signed 32-bit
    // number is negative.
    EXPECT_EQ(root.TotalCount(), static_cast<int>(0x80000001U));
}

namespace {

// A file written in parts, its head and then each sub-folder's record, is the file written
// whole: sub-folders of any class as plain records, every flag cleared.
TEST_F(TVestamoorFileTest, AFileWrittenInPartsIsTheFileWrittenWhole) {
    TVestamoorFile file(nullptr);
    file.SetText("Parts");
    AddNote(&file, "first note");
    AddNote(AddFolder(&file, "plain"), "inside");
    auto* nested = new TVestamoorFile(&file);
    nested->SetText("a store file below another");
    AddNote(nested, "deep");
    AddFolder(&file, "empty");

    TMemoryStream whole;
    file.SaveToStream(whole);
    AddNote(nested, "changed");
    delete nested->Notes(1);

    TMemoryStream parts;
    file.SaveHead(parts);
    for (int i = 0; i < file.FolderCount(); ++i) {
        file.SaveFolderRecord(i, parts);
    }
    EXPECT_EQ(parts.Bytes(), whole.Bytes());
    EXPECT_FALSE(file.IsModified());
}

}  // namespace
