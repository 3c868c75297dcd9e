#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VM/TVMTrashFolder.h"
#include "VM/TrashLog.h"
#include "VM/VMTitles.h"
#include "platform/EFOpenError.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TLogRecorder.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

namespace {

// Stamps count in days, so a minute is a small fraction of one, about 0.0007.
constexpr double Minute = 1.0 / 24 / 60;

class TVMTrashFolderTest : public testing::Test {
protected:
    // The order of these members matters: the settings are built from the directory's path, and
    // the root is destroyed first, while both still stand. A trash held by a test body is gone
    // before any of them.
    TTempDir dir;
    TStoreSettingsScope settings{dir.Path().string()};
    TVMFolder root;

    std::string TrashFile() const { return dir.File("Trash.DAT"); }

    // Writes the trash file from a tree built in memory, so that stamps can lie relative to now.
    void WriteTrashFile(const std::function<void(TVMFolder&)>& build) {
        // This file has no parent, so building it leaves the fixture's root untouched.
        TVestamoorFile file(nullptr);
        file.SetText(TrashTitle);
        build(file);
        file.SaveToFile(TrashFile());
    }

    std::unique_ptr<TVMTrashFolder> MakeTrash() { return std::make_unique<TVMTrashFolder>(&root); }
};

}  // namespace

TEST_F(TVMTrashFolderTest, WithoutAFileTheTrashIsEmptyLoadedAndUnmodified) {
    ClearModified(root);
    auto trash = MakeTrash();
    EXPECT_EQ(trash->Text(), TrashTitle);
    EXPECT_EQ(trash->FileName(), TrashFile());
    EXPECT_TRUE(trash->Loaded());
    EXPECT_EQ(trash->TotalCount(), 0);
    EXPECT_FALSE(trash->Modified());
    // Only the root is marked, because it gained a child; the trash itself counts as unchanged and
    // so writes no file below.
    EXPECT_TRUE(root.Modified());
    EXPECT_EQ(root.Folders(0), trash.get());
    trash.reset();
    EXPECT_FALSE(FileExists(TrashFile()));
}

TEST_F(TVMTrashFolderTest, TheTrashIsWrittenWhenItGoesAfterAChange) {
    auto trash = MakeTrash();
    AddNote(trash.get(), "deleted note", Now());
    trash.reset();
    ASSERT_TRUE(FileExists(TrashFile()));
    auto again = MakeTrash();
    EXPECT_EQ(NoteTexts(*again), std::vector<std::string>{"deleted note"});
    // Reading the items back does not count as changing them, provided the purge finds nothing to
    // remove.
    EXPECT_FALSE(again->IsModified());
    // Nothing changed since the read: no write at all this time.
    std::filesystem::remove(TrashFile());
    again.reset();
    EXPECT_FALSE(FileExists(TrashFile()));
}

// With the initial code 8 the trash keeps 31 days, judged by each item's own stamp.
TEST_F(TVMTrashFolderTest, ReadingTheFilePurgesWhatIsOlderThanThirtyOneDays) {
    const TDateTime now = Now();
    WriteTrashFile([&](TVMFolder& file) {
        // The extra minute puts the note clearly past the limit. Two notes of the four are too
        // old, and removing them marks the trash although it has only just been read.
        AddNote(&file, "31 days and a minute", now - 31 - Minute);
        AddNote(&file, "30 days", now - 30);
        AddNote(&file, "40 days", now - 40);
        AddNote(&file, "today", now);
    });
    auto trash = MakeTrash();
    EXPECT_EQ(NoteTexts(*trash), (std::vector<std::string>{"30 days", "today"}));
    EXPECT_TRUE(trash->IsModified());
    EXPECT_TRUE(trash->Loaded());
}

// An old folder goes with everything in it; a newer folder stays, emptied of its old notes.
TEST_F(TVMTrashFolderTest, FoldersAreJudgedByTheirOwnStampAfterTheirContent) {
    const TDateTime now = Now();
    WriteTrashFile([&](TVMFolder& file) {
        TVMFolder* old = AddFolder(&file, "old folder", now - 60);
        AddNote(old, "new note in old folder", now);
        TVMFolder* fresh = AddFolder(&file, "new folder", now);
        AddNote(fresh, "old note in new folder", now - 60);
        TVMFolder* deep = AddFolder(fresh, "old sub-folder", now - 60);
        // Both of these are new, yet they go because the sub-folder above them is old.
        AddNote(AddFolder(deep, "new deep folder", now), "new deep note", now);
    });
    auto trash = MakeTrash();
    ASSERT_EQ(trash->FolderCount(), 1);
    const TVMFolder* fresh = trash->Folders(0);
    EXPECT_EQ(fresh->Text(), "new folder");
    EXPECT_EQ(fresh->NoteCount(), 0);
    EXPECT_EQ(fresh->FolderCount(), 0);
}

TEST_F(TVMTrashFolderTest, AllOldItemsLeaveAnEmptyModifiedTrashThatIsWrittenEmpty) {
    const TDateTime now = Now();
    WriteTrashFile([&](TVMFolder& file) {
        AddNote(&file, "old", now - 100);
        AddFolder(&file, "old folder", now - 100);
    });
    auto trash = MakeTrash();
    EXPECT_EQ(trash->TotalCount(), 0);
    EXPECT_TRUE(trash->Modified());
    trash.reset();
    auto again = MakeTrash();
    EXPECT_EQ(again->TotalCount(), 0);
    // Shows that the emptied trash really was written: without that write the old items would
    // still be in the file.
    EXPECT_EQ(again->HeaderCount(), 0);
}

TEST_F(TVMTrashFolderTest, AnItemExactlyAtTheCutOffStays) {
    auto trash = MakeTrash();
    // At this size a double resolves steps of about 7e-12, so adding or taking away 1e-9 gives
    // stamps truly different from the cut-off.
    const TDateTime cutoff = 40000.25;
    AddNote(trash.get(), "at", cutoff);
    AddNote(trash.get(), "just before", cutoff - 1e-9);
    AddNote(trash.get(), "after", cutoff + 1e-9);
    AddFolder(trash.get(), "folder at", cutoff);
    // Far older than the cut-off, to show that the purge judges what the trash holds and never
    // removes the trash itself.
    trash->SetStamp(1.0);
    trash->PurgeBefore(cutoff);
    EXPECT_EQ(NoteTexts(*trash), (std::vector<std::string>{"at", "after"}));
    EXPECT_EQ(trash->FolderCount(), 1);
    EXPECT_EQ(trash->Parent(), &root);
}

TEST_F(TVMTrashFolderTest, EveryKeepCodeHasItsPeriod) {
    // Indexed by keep code, in days: code 0 is one hour, code 3 one day, code 8 thirty-one days.
    const double periods[] = {1.0 / 24, 2.0 / 24, 4.0 / 24, 1, 2, 4, 7, 14, 31};
    for (int code = 0; code < 9; ++code) {
        TrashKeep = static_cast<std::uint8_t>(code);
        auto trash = MakeTrash();
        const TDateTime now = Now();
        // The purge reads the clock a little later than this test does, so the notes lie a minute
        // to either side of the limit to keep that delay from mattering.
        AddNote(trash.get(), "older", now - periods[code] - Minute);
        AddNote(trash.get(), "newer", now - periods[code] + Minute);
        trash->Purge();
        EXPECT_EQ(NoteTexts(*trash), std::vector<std::string>{"newer"}) << "code " << code;
        // Otherwise the newer note would be written when this trash goes, and the next round, with
        // its longer period, would read it back and find two.
        trash->Clear();
    }
    // Codes from 9 up keep everything, even a note stamped in the year 1.
    for (const int code : {9, 100, 255}) {
        TrashKeep = static_cast<std::uint8_t>(code);
        auto trash = MakeTrash();
        AddNote(trash.get(), "ancient", EncodeDate(1, 1, 1));
        trash->Purge();
        EXPECT_EQ(trash->NoteCount(), 1) << "code " << code;
        trash->Clear();
    }
}

TEST_F(TVMTrashFolderTest, ThePurgeRunsBeforeTheWriteAtTheEnd) {
    auto trash = MakeTrash();
    AddNote(trash.get(), "old", Now() - 100);
    AddNote(trash.get(), "new", Now());
    trash.reset();
    // Reading now purges nothing, so if the old note is missing below, it was removed before the
    // write and not during this read.
    TrashKeep = 9;
    auto again = MakeTrash();
    EXPECT_EQ(NoteTexts(*again), std::vector<std::string>{"new"});
}

TEST_F(TVMTrashFolderTest, AnUnreadableFileMakesTheConstructorFailWithoutATrashLeft) {
    const std::string damaged =
        TTempDir::Read(std::string(VESTAMOOR_TEST_DATA_DIR) + "/note-count-check-word-wrong.VMF");
    dir.Write("Trash.DAT", damaged);
    try {
        TVMTrashFolder trash(&root);
        FAIL() << "a damaged trash file was read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid VMF file");
    }
    // The half-built trash must not stay in the root's list, where it would be a dangling child.
    EXPECT_EQ(root.FolderCount(), 0);
    // An object whose constructor throws never gets its own destructor run, so nothing is written
    // over the damaged file.
    EXPECT_EQ(TTempDir::Read(TrashFile()), damaged);
}

// A write that fails while the trash is deleted cannot leave the destructor; it is reported
// through the hook, or without one as a warning of the trash's log, which is on by default.
TEST_F(TVMTrashFolderTest, AFailedWriteAtTheEndIsReported) {
    DataDir = dir.File("missing folder");
    const std::string expected = "Cannot create file " + DataDir + "/Trash.DAT";

    std::vector<std::string> messages;
    TVMTrashFolder::OnSaveError = [&](const std::string& message) { messages.push_back(message); };
    auto trash = MakeTrash();
    AddNote(trash.get(), "n", Now());
    EXPECT_NO_THROW(trash.reset());
    EXPECT_EQ(messages, std::vector<std::string>{expected});

    TVMTrashFolder::OnSaveError = nullptr;
    auto unhooked = MakeTrash();
    AddNote(unhooked.get(), "n", Now());
    EXPECT_TRUE(TrashLog().isWarningEnabled());
    const TLogRecorder log("vestamoor.trash");
    unhooked.reset();
    EXPECT_EQ(log.Messages(), std::vector<QString>{QString::fromStdString(expected)});
    EXPECT_EQ(root.FolderCount(), 0);
}

// Something that stands where the trash file belongs but is no file is reported as a trash
// file that cannot be read, at once and without waiting for a FIFO's writer: the trash is not
// made, and nothing there changes. Before, each was taken for no trash file at all, and a
// trash with the items deleted later would then have been written over a folder or a link.
// A link that names nothing is still no trash file: the first save makes the file it names.
TEST_F(TVMTrashFolderTest, AnEntryThatIsNoFileIsReportedAndLeftAlone) {
    const std::string trashFile = TrashFile();
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { std::filesystem::create_directory(trashFile); },
         ": a directory, not a regular file"},
        {[&] { ASSERT_EQ(::mkfifo(trashFile.c_str(), 0600), 0); }, ": a FIFO, not a regular file"},
        {[&] {
             std::filesystem::create_symlink("Loop.DAT", trashFile);
             std::filesystem::create_symlink("Trash.DAT", dir.File("Loop.DAT"));
         },
         ": a loop of symbolic links"},
    };
    for (const auto& [make, why] : cases) {
        std::filesystem::remove_all(trashFile);
        std::filesystem::remove(dir.File("Loop.DAT"));
        make();
        const std::vector<std::string> before = EntryNames(dir.Path());
        try {
            TVMTrashFolder trash(&root);
            ADD_FAILURE() << "a trash was made over something" << why;
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file " + trashFile + why);
        }
        EXPECT_EQ(root.FolderCount(), 0) << why;
        EXPECT_EQ(EntryNames(dir.Path()), before) << why;
    }

    std::filesystem::remove_all(trashFile);
    std::filesystem::remove(dir.File("Loop.DAT"));
    std::filesystem::create_symlink("Elsewhere.DAT", trashFile);
    auto trash = MakeTrash();
    EXPECT_TRUE(trash->Loaded());
    AddNote(trash.get(), "n", Now());
    trash.reset();
    EXPECT_TRUE(std::filesystem::is_symlink(trashFile));
    EXPECT_TRUE(FileExists(dir.File("Elsewhere.DAT")));
}

// A trash file nested as deep as a read allows is read, counted, checked, purged, written and
// deleted without trouble.
TEST_F(TVMTrashFolderTest, ATrashNestedToTheBoundIsReadPurgedAndWritten) {
    // Keeps everything, so that the first read cannot purge the nested folders because of their
    // stamps.
    TrashKeep = 9;
    dir.Write("Trash.DAT", NestedStoreFile(TVMFolder::MaxNesting));
    auto trash = MakeTrash();
    // The outermost level in the file is the trash itself, which TotalCount leaves out, hence one
    // less than the bound.
    EXPECT_EQ(trash->TotalCount(), TVMFolder::MaxNesting - 1);
    EXPECT_FALSE(trash->IsModified());
    // The trash was unmodified after the read, so this note is what makes the destructor write it.
    AddNote(trash.get(), "n", Now());
    trash.reset();
    // Back to 31 days, so the next read purges the nested folders and leaves only the note made
    // just now.
    TrashKeep = 8;
    auto purged = MakeTrash();
    EXPECT_EQ(NoteTexts(*purged), std::vector<std::string>{"n"});
    EXPECT_EQ(purged->FolderCount(), 0);
}

// A readable file nested to the bound, moved into the trash, would nest one level deeper
// there than a read accepts. The write at the end refuses it, says so through the hook, and
// keeps the earlier trash file, which the next start still reads.
TEST_F(TVMTrashFolderTest, ATrashTooDeepToReadAgainIsNotWrittenAtTheEnd) {
    TrashKeep = 9;
    WriteTrashFile([](TVMFolder& file) { AddNote(&file, "earlier", Now()); });
    const std::string earlier = TTempDir::Read(TrashFile());
    std::vector<std::string> messages;
    TVMTrashFolder::OnSaveError = [&](const std::string& message) { messages.push_back(message); };

    auto trash = MakeTrash();
    auto* deep = new TVestamoorFile(&root);
    deep->Open(dir.Write("deep.VMF", NestedStoreFile(TVMFolder::MaxNesting)));
    // The trash now owns the file folder and deletes it. Its own level, which was the outermost,
    // now lies one below the trash, so the nesting exceeds the bound by one.
    deep->SetParent(trash.get());
    trash.reset();
    EXPECT_EQ(messages,
              std::vector<std::string>{"Folders nested deeper than 1000 levels cannot be saved"});
    EXPECT_EQ(TTempDir::Read(TrashFile()), earlier);
    // The temporary trash lives until the end of the statement, so the reference to it stays valid
    // while its texts are collected.
    EXPECT_EQ(NoteTexts(*MakeTrash()), std::vector<std::string>{"earlier"});
}
