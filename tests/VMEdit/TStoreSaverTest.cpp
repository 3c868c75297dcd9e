// Saving the working window's store: only what changed is written, a write that fails is named
// and tried again with nothing lost, a file that another program changed is not written over
// until the user chose, and a file that could not be read is never written.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ostream>

#include <filesystem>
#include <string>

#include "VM/VM.h"
#include "platform/FileSystem.h"
#include "tests/VMEdit/TEditStoreFixture.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TFileSizeLimit.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TTempDir.h"
#include "tests/support/Unprivileged.h"

namespace {

class TStoreSaverTest : public TEditStoreFixture {
public:
    /// The failures of the last rounds as "file: message" lines, the data folder left out.
    std::string Failures() {
        std::string lines;
        for (const TStoreSaver::TFailure& failure : saver->TakeFailures()) {
            // The extra 1 skips the slash after the folder, so the file must lie in Data(). Only
            // the name is shortened: a path inside the message stays whole.
            lines += failure.FileName.substr(Data().size() + 1) + ": " + failure.Message + "\n";
        }
        return lines;
    }

    /// Another program writes Notes.VMF anew, with one note of its own.
    void ReplaceNotes() const {
        // Written past the saver, so the file on disk is no longer the one the window loaded or
        // last saved.
        WriteStore("Notes.VMF", "Notes", [](TVMFolder& notes) { AddNote(&notes, "theirs"); });
    }
};

TEST_F(TStoreSaverTest, OnlyTheChangedFileIsWritten) {
    Open();
    // Both signatures are taken before the edit; writing Work.VMF again, even with equal content,
    // is meant to show as a difference.
    const TDiskSignature work = TDiskSignature::Of(File("Work.VMF"));
    const TDiskSignature notes = TDiskSignature::Of(File("Notes.VMF"));
    ASSERT_NE(session->EditText(Item("Notes/alpha"), "alpha, changed"), nullptr);
    EXPECT_TRUE(saver->HasWork());
    Save();
    EXPECT_FALSE(saver->HasWork());
    EXPECT_EQ(TDiskSignature::Of(File("Work.VMF")), work);
    EXPECT_NE(TDiskSignature::Of(File("Notes.VMF")), notes);
    EXPECT_FALSE(FileExists(File("Trash.DAT")));
}

TEST_F(TStoreSaverTest, AChangeMadeWhileAFileIsWrittenIsSavedByTheNextRound) {
    Open();
    TVMNote* alpha = Item("Notes/alpha");
    ASSERT_NE(session->EditText(alpha, "first"), nullptr);
    saver->Start();
    // The round took its bytes when it started; what is typed now waits for the next one.
    session->EndTyping();
    ASSERT_NE(session->EditText(alpha, "second"), nullptr);
    saver->WaitForRound();
    EXPECT_EQ(DiskShape(),
              "Notes.VMF: Notes[first, beta, Sub[gamma]]\nWork.VMF: Work[delta]\n"
              "Trash.DAT: Удаленные[]\n");
    // The end of the first round must not mark the later edit as saved, or "second" would never
    // reach the disk.
    EXPECT_TRUE(saver->HasWork());
    Save();
    EXPECT_EQ(DiskShape(),
              "Notes.VMF: Notes[second, beta, Sub[gamma]]\nWork.VMF: Work[delta]\n"
              "Trash.DAT: Удаленные[]\n");
}

TEST_F(TStoreSaverTest, AFullDiskIsNamedOnceAndTheNextSaveWritesEverything) {
    Open();
    const std::string notes = TTempDir::Read(File("Notes.VMF"));
    ASSERT_NE(session->EditText(Item("Notes/alpha"), "alpha, changed"), nullptr);
    {
        // Half the old size, so the new bytes, which are slightly longer than the old ones, cannot
        // all be written. The limit ends with this block, before the save that has to succeed.
        const TFileSizeLimit full(notes.size() / 2);
        saver->SaveNow();
        EXPECT_EQ(Failures(), "Notes.VMF: Stream write error\n");
        EXPECT_FALSE(saver->LastRoundSaved());
        // The same failure again is not told again.
        saver->SaveNow();
        EXPECT_EQ(Failures(), "");
    }
    // Two attempts broke off partway, yet the old file is whole to the byte; a writer that emptied
    // it first would fail here.
    EXPECT_EQ(TTempDir::Read(File("Notes.VMF")), notes);
    EXPECT_EQ(Item("Notes/alpha, changed")->Text(), "alpha, changed");
    EXPECT_TRUE(saver->HasWork());
    Save();
    EXPECT_TRUE(saver->LastRoundSaved());
    EXPECT_EQ(DiskShape(),
              "Notes.VMF: Notes[alpha, changed, beta, Sub[gamma]]\nWork.VMF: Work[delta]\n"
              "Trash.DAT: Удаленные[]\n");
}

TEST_F(TStoreSaverTest, AFileLockedByAnotherProgramIsNamedAndWrittenOnceItIsFree) {
    Open();
    ASSERT_NE(session->EditText(Item("Notes/alpha"), "alpha, changed"), nullptr);
    // A flock lock belongs to the open file, not to the process, so this separate descriptor shuts
    // out the saver just as another program would. Read access is enough for an exclusive lock,
    // and closing the descriptor releases it.
    const int other = ::open(File("Notes.VMF").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    saver->SaveNow();
    EXPECT_EQ(Failures(), "Notes.VMF: Cannot create file " + File("Notes.VMF") + "\n");
    ::close(other);
    Save();
    EXPECT_EQ(DiskShape(),
              "Notes.VMF: Notes[alpha, changed, beta, Sub[gamma]]\nWork.VMF: Work[delta]\n"
              "Trash.DAT: Удаленные[]\n");
}

TEST_F(TStoreSaverTest, AReadOnlyStoreFileIsNamedAndKeptAsItIs) {
    // Root may write any file; the window is run as a user who may not write this one.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    // With the folders open to everyone, only the file's own mode 0444 stands in the way. In such
    // a folder a read-only file could still be replaced by renaming a new one over it, and the
    // test expects that not to happen.
    std::filesystem::permissions(Data(), std::filesystem::perms::all);
    ::chmod(File("Notes.VMF").c_str(), 0444);
    ::chmod(File("Work.VMF").c_str(), 0444);
    const std::string notes = TTempDir::Read(File("Notes.VMF"));
    // The load, session and saver are built inside the call, so the files are opened and written
    // under the restricted rights, and the outcome comes back as one string to compare.
    const std::string seen = RunUnprivileged([&] {
        TBackgroundWriter ownWriter;
        // Declared before the session and the saver, so the tree in own.Root is destroyed after
        // both of them.
        TStoreLoad own = TStoreLoad::Read(Data());
        TEditSession ownSession(*own.Root, std::move(own.Dates));
        TStoreSaver ownSaver(ownSession, ownWriter, own);
        // Notes.VMF must be at position 4 of the root: the expected message names that file, and
        // its first note is the one edited.
        TVestamoorFile* file = dynamic_cast<TVestamoorFile*>(own.Root->Folders(4));
        ownSession.EditText(file->Notes(0), "alpha, changed");
        ownSaver.SaveNow();
        std::string lines;
        for (const TStoreSaver::TFailure& failure : ownSaver.TakeFailures()) {
            lines += failure.Message + "\n";
        }
        // A failed write must leave the file marked as changed, or the next round would pass over
        // it.
        lines += ownSession.IsChanged(file) ? "still changed: " : "saved: ";
        lines += std::string(file->Notes(0)->Text());
        return lines;
    });
    EXPECT_EQ(seen, "Cannot create file " + File("Notes.VMF") + "\nstill changed: alpha, changed");
    EXPECT_EQ(TTempDir::Read(File("Notes.VMF")), notes);
}

// A choice made in a conflict over a changed file, and the whole store as it must then be on disk.
struct TReplacedCase {
    const char* Name;
    TStoreSaver::TResolution Resolution;
    const char* Disk;
};

void PrintTo(const TReplacedCase& c, std::ostream* os) {
    *os << c.Name;
}

// The fixture already is a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class TReplacedFileTest : public TStoreSaverTest,
                          public testing::WithParamInterface<TReplacedCase> {};

TEST_P(TReplacedFileTest, IsNotWrittenOverUntilTheUserChose) {
    Open();
    ASSERT_NE(session->EditText(Item("Notes/alpha"), "mine"), nullptr);
    // Comes after Open and the edit, so the window holds a change based on content that is no
    // longer on disk.
    ReplaceNotes();
    const std::string theirs = TTempDir::Read(File("Notes.VMF"));
    saver->SaveNow();
    // The difference is reported as a conflict for the user to settle, and until then the file
    // keeps the other program's bytes.
    const std::vector<TStoreSaver::TConflict> conflicts = saver->TakeConflicts();
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].FileName, File("Notes.VMF"));
    EXPECT_EQ(conflicts[0].File, Item("Notes"));
    EXPECT_EQ(TTempDir::Read(File("Notes.VMF")), theirs);
    EXPECT_FALSE(saver->LastRoundSaved());

    saver->Resolve(conflicts[0], GetParam().Resolution);
    Save();
    EXPECT_EQ(DiskShape(), GetParam().Disk);
}

// With srWindow the other program's note is gone from the disk. With srBoth its file keeps the
// name Notes.VMF and the window's version moves to the free name Notes2.VMF.
const TReplacedCase ReplacedCases[] = {
    {"TheWindowsVersionWins", TStoreSaver::srWindow,
     "Notes.VMF: Notes[mine, beta, Sub[gamma]]\nWork.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
    {"BothAreKept", TStoreSaver::srBoth,
     "Notes.VMF: Notes[theirs]\nNotes2.VMF: Notes[mine, beta, Sub[gamma]]\n"
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n"},
};

INSTANTIATE_TEST_SUITE_P(Conflicts, TReplacedFileTest, testing::ValuesIn(ReplacedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TRemovalCase {
    const char* Name;
    TStoreSaver::TResolution Resolution;
    const char* Disk;
};

void PrintTo(const TRemovalCase& c, std::ostream* os) {
    *os << c.Name;
}

class TReplacedRemovalTest : public TStoreSaverTest,
                             public testing::WithParamInterface<TRemovalCase> {};

// Deleting a folder that is a store file puts its items into the trash and calls for the file
// itself to be removed. That removal is held back in the same way as a write when the file has
// changed on disk.
TEST_P(TReplacedRemovalTest, IsNotRemovedUntilTheUserChose) {
    Open();
    ASSERT_NE(session->Delete(Item("Notes")), nullptr);
    ReplaceNotes();
    saver->SaveNow();
    const std::vector<TStoreSaver::TConflict> conflicts = saver->TakeConflicts();
    ASSERT_EQ(conflicts.size(), 1u);
    // The deleted folder is no longer a store file of the window, so the conflict has only a file
    // name; whoever handles conflicts must allow for null here.
    EXPECT_EQ(conflicts[0].File, nullptr);
    EXPECT_TRUE(FileExists(File("Notes.VMF")));

    saver->Resolve(conflicts[0], GetParam().Resolution);
    Save();
    EXPECT_EQ(DiskShape(), GetParam().Disk);
}

// The deleted items are in the trash either way; the choice only decides whether the other
// program's Notes.VMF is removed or stays.
const TRemovalCase RemovalCases[] = {
    {"TheWindowRemovesIt", TStoreSaver::srWindow,
     "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[Notes[alpha, beta, Sub[gamma]]]\n"},
    {"ItStaysAndIsShown", TStoreSaver::srBoth,
     "Notes.VMF: Notes[theirs]\nWork.VMF: Work[delta]\n"
     "Trash.DAT: Удаленные[Notes[alpha, beta, Sub[gamma]]]\n"},
};

INSTANTIATE_TEST_SUITE_P(Conflicts, TReplacedRemovalTest, testing::ValuesIn(RemovalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TStoreSaverTest, ATrashThatAnotherProgramChangedTakesInBothTrashesItems) {
    Open();
    ASSERT_NE(session->Delete(Item("Notes/alpha")), nullptr);
    // Puts alpha into Trash.DAT on disk, so the other program loads a trash that already shares an
    // item with the window's.
    Save();
    ASSERT_NE(session->Delete(Item("Notes/beta")), nullptr);
    {
        // TVestamoor finds its store through the global DataDir, so it is pointed at the test's
        // folder just for the construction and put back at once. The added note must be on disk
        // when the block ends, since the conflict below depends on it.
        const std::string dataDir = DataDir;
        DataDir = Data();
        TVestamoor other;
        DataDir = dataDir;
        AddNote(other.Trash(), "theirs", Now());
    }
    saver->SaveNow();
    const std::vector<TStoreSaver::TConflict> conflicts = saver->TakeConflicts();
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].File, load.Root->Trash());
    saver->Resolve(conflicts[0], TStoreSaver::srBoth);
    Save();
    // The disk held alpha and theirs, the window alpha and beta. The merged trash has alpha once,
    // then beta, then the other program's item.
    EXPECT_EQ(DiskShape(),
              "Notes.VMF: Notes[Sub[gamma]]\nWork.VMF: Work[delta]\n"
              "Trash.DAT: Удаленные[alpha, beta, theirs]\n");
}

TEST_F(TStoreSaverTest, ANewFileWhoseNameAnotherProgramTookGetsAnotherOne) {
    Open();
    TVMNote* folder = session->NewFolder(load.Root.get());
    ASSERT_NE(session->EditText(folder, "Plan"), nullptr);
    // The name is taken after the folder was titled but before its first save, so it has to be
    // checked when the file is written.
    WriteStore("Plan.VMF", "Theirs", [](TVMFolder&) {});
    const std::string theirs = TTempDir::Read(File("Plan.VMF"));
    Save();
    EXPECT_EQ(TTempDir::Read(File("Plan.VMF")), theirs);
    // A folder made directly under the root is a store file. It must remember the name it really
    // got, or later rounds would aim at the other program's Plan.VMF.
    EXPECT_EQ(static_cast<TVestamoorFile*>(folder)->FileName(), File("Plan2.VMF"));
}

TEST_F(TStoreSaverTest, TwoNewFoldersOfOneTitleGetFilesOfTheirOwn) {
    Open();
    for (int i = 0; i < 2; ++i) {
        session->EndTyping();
        ASSERT_NE(session->EditText(session->NewFolder(load.Root.get()), "Plan"), nullptr);
    }
    // Neither folder has a file before this save, so the second must also avoid the name the first
    // one gets in the same save.
    Save();
    EXPECT_EQ(DiskShape(),
              "Notes.VMF: Notes[alpha, beta, Sub[gamma]]\nPlan.VMF: Plan[]\nPlan2.VMF: Plan[]\n"
              "Work.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n");
}

// One file breaks off inside a note's text and the trash has a wrong signature, so each fails to
// load with a different message while Notes.VMF and Work.VMF open as usual.
TEST_F(TStoreSaverTest, DamagedFilesAreListedNeverWrittenAndTheOthersAreShown) {
    dir.Write("data/Broken.VMF", FixtureBytes("truncated-in-note-text.VMF"));
    dir.Write("data/Trash.DAT", FixtureBytes("magic-lowercase-letter.VMF"));
    // Taken before Open, so that a load which touched the damaged files would show up too.
    const std::map<std::string, std::string> before = Files();
    Open();
    ASSERT_EQ(load.Damaged.size(), 2u);
    EXPECT_EQ(load.Damaged[0].FileName, File("Trash.DAT"));
    EXPECT_EQ(load.Damaged[0].Message, "Invalid VMF file");
    EXPECT_EQ(load.Damaged[1].FileName, File("Broken.VMF"));
    EXPECT_EQ(load.Damaged[1].Message, "Stream read error");
    EXPECT_TRUE(load.TrashDamaged);
    // The session is told the result of the load here; the two refusals below rest on this flag.
    session->SetTrashUsable(!load.TrashDamaged);

    // Nothing can go into a trash whose file cannot be written.
    EXPECT_FALSE(session->CanDelete(Item("Notes/alpha")));
    EXPECT_FALSE(session->CanMove(Item("Notes/alpha"), load.Root->Trash()));
    // A folder titled as a damaged file is saved under another name.
    ASSERT_NE(session->EditText(session->NewFolder(load.Root.get()), "Broken"), nullptr);
    // A change in a sound file gives the save ordinary work beside the new folder, while both
    // damaged files must keep their bytes.
    ASSERT_NE(session->EditText(Item("Work/delta"), "delta, changed"), nullptr);
    Save();
    std::map<std::string, std::string> after = Files();
    EXPECT_TRUE(after.contains("Broken2.VMF"));
    EXPECT_EQ(after["Broken.VMF"], before.at("Broken.VMF"));
    EXPECT_EQ(after["Trash.DAT"], before.at("Trash.DAT"));
}

}  // namespace
