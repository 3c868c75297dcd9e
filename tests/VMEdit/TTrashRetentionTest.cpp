// What the trash keeps and for how long: a deleted item stays at least the retention period
// after its deletion, whichever program purges the trash, and an item taken out of the trash has
// its own dates again.

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

#include "VM/VM.h"
#include "VMEdit/ItemWalk.h"
#include "VMEdit/TByteHash.h"
#include "VMEdit/TTrashDates.h"
#include "VMEdit/TTrashTrailer.h"
#include "platform/FileSystem.h"
#include "platform/TMemoryStream.h"
#include "tests/VMEdit/TEditStoreFixture.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TTempDir.h"

namespace {

class TTrashRetentionTest : public TEditStoreFixture {};

struct TDeletionAge {
    const char* Name;
    double DaysAgo;
    bool Kept;
};

void PrintTo(const TDeletionAge& c, std::ostream* os) {
    *os << c.Name;
}

class TTrashRetentionAgeTest : public TEditStoreFixture,
                               public testing::WithParamInterface<TDeletionAge> {};

// alpha was last changed in 2020, years before the retention period; it is deleted
// `DaysAgo` days before now.
TEST_P(TTrashRetentionAgeTest, TheRetentionCountsFromTheDeletionForEveryReader) {
    const TDeletionAge& age = GetParam();
    Open();
    clock = Now() - age.DaysAgo;
    ASSERT_NE(session->Delete(Item("Notes/alpha")), nullptr);
    Save();

    // The window, read again: its trash purges as the trash always does.
    Open();
    const TVMTrashFolder& trash = *load.Root->Trash();
    EXPECT_EQ(trash.NoteCount(), age.Kept ? 1 : 0);
    if (age.Kept) {
        EXPECT_EQ(session->Dates().Own(trash.Notes(0)), At(2020, 1, 1, 10));
    }
    // Any reader of the store format that purges by the stamps alone: the plain store root.
    {
        const std::string dataDir = DataDir;
        DataDir = Data();
        TVestamoor reader;
        DataDir = dataDir;
        EXPECT_EQ(reader.Trash()->NoteCount(), age.Kept ? 1 : 0);
    }
}

const TDeletionAge Ages[] = {
    {"JustDeleted", 0, true},
    {"ThirtyDaysAgo", 30, true},
    {"ThirtyOneDaysAndAnHourAgo", 31.05, false},
};

INSTANTIATE_TEST_SUITE_P(Deletions, TTrashRetentionAgeTest, testing::ValuesIn(Ages),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TTrashRetentionTest, WhatGoesIntoTheTrashIsStampedWithItsDeletion) {
    Open();
    ASSERT_NE(session->Delete(Item("Notes/Sub")), nullptr);
    WalkItems(Item("Trash/Sub"), [&](TVMNote* item) { EXPECT_EQ(item->Stamp(), clock); });
}

TEST_F(TTrashRetentionTest, AnItemTakenOutOfTheTrashHasItsOwnDatesAgainAfterARestart) {
    const std::string notes = TTempDir::Read(File("Notes.VMF"));
    Open();
    ASSERT_NE(session->Delete(Item("Notes/Sub")), nullptr);
    Save();
    ASSERT_NE(TTempDir::Read(File("Notes.VMF")), notes);

    Open();
    ASSERT_NE(session->Move(Item("Trash/Sub"), Folder("Notes")), nullptr);
    EXPECT_EQ(Item("Notes/Sub")->Stamp(), At(2020, 1, 3, 10));
    EXPECT_EQ(Item("Notes/Sub/gamma")->Stamp(), At(2020, 1, 4, 10));
    EXPECT_EQ(session->Dates().Size(), 0u);
    Save();
    // Sub was the only sub-folder of Notes, so the file is as it was before the deletion.
    EXPECT_EQ(TTempDir::Read(File("Notes.VMF")), notes);
}

TEST_F(TTrashRetentionTest, AStoreFileTakenBackToTheRootIsAStoreFileAgain) {
    const std::string work = TTempDir::Read(File("Work.VMF"));
    Open();
    ASSERT_NE(session->Delete(Item("Work")), nullptr);
    Save();
    ASSERT_FALSE(FileExists(File("Work.VMF")));

    Open();
    ASSERT_NE(session->Move(Item("Trash/Work"), load.Root.get()), nullptr);
    Save();
    EXPECT_EQ(TTempDir::Read(File("Work.VMF")), work);
}

TEST_F(TTrashRetentionTest, ATrashThatAnotherProgramWroteKeepsTheStampsOfTheDeletions) {
    Open();
    ASSERT_NE(session->Delete(Item("Notes/Sub")), nullptr);
    Save();
    {
        // A program that knows nothing of the kept dates changes the trash and writes it.
        const std::string dataDir = DataDir;
        DataDir = Data();
        TVestamoor other;
        DataDir = dataDir;
        AddNote(other.Trash(), "other", Now());
    }
    Open();
    ASSERT_EQ(Shape(),
              "Notes.VMF: Notes[alpha, beta]\nWork.VMF: Work[delta]\n"
              "Trash.DAT: Удаленные[other, Sub[gamma]]\n");
    ASSERT_NE(session->Move(Item("Trash/Sub"), Folder("Notes")), nullptr);
    EXPECT_EQ(Item("Notes/Sub")->Stamp(), clock);
    EXPECT_EQ(Item("Notes/Sub/gamma")->Stamp(), clock);
}

TEST_F(TTrashRetentionTest, AnItemChangedInTheTrashHasThatChangeAsItsOwnDate) {
    Open();
    ASSERT_NE(session->Delete(Item("Notes/beta")), nullptr);
    TVMNote* beta = Item("Trash/beta");
    ASSERT_NE(session->EditText(beta, "beta, changed"), nullptr);
    const TDateTime changed = beta->Stamp();
    ASSERT_NE(session->Move(beta, Folder("Notes")), nullptr);
    EXPECT_EQ(beta->Stamp(), changed);
    // Both undone, it is in the trash with the date it had of its own there.
    session->Undo();
    session->Undo();
    EXPECT_EQ(beta->Text(), "beta");
    EXPECT_EQ(session->Dates().Own(beta), At(2020, 1, 2, 10));
}

// The block of kept dates is read only for the record it was written after.
struct TBlockDamage {
    const char* Name;
    void (*Damage)(std::string& bytes);
};

void PrintTo(const TBlockDamage& c, std::ostream* os) {
    *os << c.Name;
}

class TTrashTrailerTest : public testing::TestWithParam<TBlockDamage> {};

TEST_P(TTrashTrailerTest, ABlockThatDoesNotBelongToTheRecordIsNotRead) {
    TTempDir dir;
    TStoreSettingsScope settings(dir.Path().string());
    TVestamoor root;
    TVMTrashFolder& trash = *root.Trash();
    TVMNote* note = AddNote(&trash, "kept", At(2024, 1, 1));
    TTrashDates dates;
    dates.Keep(note, At(2001, 2, 3, 4, 5, 6));
    TMemoryStream stream;
    trash.SaveToStream(stream);
    const std::string record = stream.Bytes();
    TByteHash hash;
    hash.Add(record);
    TTrashTrailer::Write(stream, trash, dates, record.size(), hash.Value());
    std::string bytes = stream.Bytes();

    TTrashDates read;
    ASSERT_TRUE(TTrashTrailer::Read(bytes, trash, read));
    EXPECT_EQ(read.Own(note), At(2001, 2, 3, 4, 5, 6));

    GetParam().Damage(bytes);
    TTrashDates damaged;
    EXPECT_FALSE(TTrashTrailer::Read(bytes, trash, damaged));
    EXPECT_EQ(damaged.Size(), 0u);
}

const TBlockDamage Damages[] = {
    {"ATextByteOfTheRecordChanged", [](std::string& b) { b[b.find("kept")] = 'K'; }},
    {"TheRecordGrew", [](std::string& b) { b.insert(b.find("kept"), "x"); }},
    {"TheBlockLostADate", [](std::string& b) { b.erase(b.size() - 40, 8); }},
    {"TheMarkIsGone", [](std::string& b) { b.back() = 'x'; }},
    {"ADateThatDoesNotExist", [](std::string& b) { b[b.size() - 40 + 2] = 13; }},  // month 13
};

INSTANTIATE_TEST_SUITE_P(Blocks, TTrashTrailerTest, testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
