// The session around the commands: typing as one command, undo many steps deep, the history of
// shown items, and what the trash's purge takes away.

#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

#include "VM/VM.h"
#include "VMEdit/ItemLocation.h"
#include "VMEdit/TCommandHistory.h"
#include "tests/VMEdit/TEditStoreFixture.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TTempDir.h"

namespace {

class TEditSessionTest : public TEditStoreFixture {};

TEST_F(TEditSessionTest, TypingIntoOneItemIsOneCommand) {
    Open();
    TVMNote* alpha = Item("Notes/alpha");
    for (const char* text : {"a", "al", "alp"}) {
        ASSERT_EQ(session->EditText(alpha, text), alpha);
    }
    session->EndTyping();
    ASSERT_EQ(session->EditText(alpha, "alpine"), alpha);
    EXPECT_EQ(session->History().Size(), 2u);
    session->Undo();
    EXPECT_EQ(alpha->Text(), "alp");
    session->Undo();
    EXPECT_EQ(alpha->Text(), "alpha");
    EXPECT_EQ(alpha->Stamp(), At(2020, 1, 1, 10));
}

TEST_F(TEditSessionTest, ALongSessionIsUndoneToTheFirstByte) {
    const std::map<std::string, std::string> original = Files();
    Open();
    TVMNote* note = session->NewNote(Item("Notes/Sub"));
    session->EditText(note, "first\r\nof many");
    session->Move(note, Folder("Work"));
    session->Duplicate(Item("Work"));
    session->NoteToFolder(Item("Notes/beta"));
    session->Move(Item("Notes/alpha"), Folder("Notes/beta"));
    session->Delete(Item("Notes/beta"));
    session->Delete(Item("Trash/beta"));
    session->Move(Item("Notes/Sub"), load.Root.get());
    session->Delete(Item("Work/first"));
    session->Move(Item("Trash/first"), Folder("Sub"));
    Save();
    ASSERT_EQ(Shape(),
              "Notes.VMF: Notes[]\nSub.VMF: Sub[gamma, first]\nWork.VMF: Work[delta]\n"
              "Work2.VMF: Work[delta, first]\nTrash.DAT: Удаленные[]\n");
    int undone = 0;
    while (session->Undo() != nullptr) {
        ++undone;
        Save();
    }
    EXPECT_EQ(undone, 11);
    std::map<std::string, std::string> files = Files();
    files.erase("Trash.DAT");
    EXPECT_EQ(files, original);
}

TEST_F(TEditSessionTest, ANewCommandAfterAnUndoDropsWhatCouldBeRedoneAndItsItems) {
    Open();
    std::unordered_set<const TVMNote*> forgotten;
    session->OnForget = [&](const std::unordered_set<const TVMNote*>& items) {
        forgotten.insert(items.begin(), items.end());
        saver->Forgotten(items);
    };
    TVMNote* note = session->NewNote(Item("Notes"));
    session->Undo();
    EXPECT_TRUE(session->CanRedo());
    session->Duplicate(Item("Notes/alpha"));
    EXPECT_FALSE(session->CanRedo());
    EXPECT_TRUE(forgotten.contains(note));
}

// A command that only counts how often it was done and undone.
class TCountingCommand : public TEditCommand {
public:
    TCountingCommand(TEditContext& context, int& done) : TEditCommand(context), done_(done) {}
    std::string Caption() const override { return "count"; }
    void Do() override { ++done_; }
    void Undo() override { --done_; }
    TVMNote* Shown() const override { return nullptr; }
    TVMNote* ShownAfterUndo() const override { return nullptr; }
    void AddReferences(std::vector<const TVMNote*>&) const override {}

private:
    int& done_;
};

TEST_F(TEditSessionTest, TheHistoryKeepsItsDepthAndDropsTheOldest) {
    Open();
    TCommandHistory history(3);
    int done = 0;
    for (int i = 0; i < 5; ++i) {
        history.Execute(std::make_unique<TCountingCommand>(*session, done));
        history.EndTyping();
    }
    int undone = 0;
    while (history.Undo() != nullptr) {
        ++undone;
    }
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(done, 2);
}

TEST_F(TEditSessionTest, BackAndForwardGoThroughTheItemsShownPassingOverWhatIsGone) {
    Open();
    TVMNote* alpha = Item("Notes/alpha");
    TVMNote* beta = Item("Notes/beta");
    TVMNote* note = session->NewNote(Item("Work"));
    for (TVMNote* item : {alpha, note, beta}) {
        session->Shown(item);
    }
    session->Undo();  // the new note is out of the tree
    EXPECT_EQ(session->Back(), alpha);
    session->Shown(alpha);
    EXPECT_FALSE(session->CanBack());
    EXPECT_EQ(session->Forward(), beta);
    session->Redo();
    EXPECT_EQ(session->Back(), note);
    session->Shown(Item("Work"));
    EXPECT_FALSE(session->CanForward());
}

TEST_F(TEditSessionTest, WhatThePurgeTakesIsForgottenWithTheCommandsThatReferToIt) {
    TrashKeep = 0;  // one hour
    Open();
    std::unordered_set<const TVMNote*> forgotten;
    session->OnForget = [&](const std::unordered_set<const TVMNote*>& items) {
        forgotten.insert(items.begin(), items.end());
        saver->Forgotten(items);
    };
    clock = Now() - 2.0 / 24;
    TVMNote* alpha = Item("Notes/alpha");
    session->Shown(alpha);
    session->Delete(alpha);
    session->PurgeTrash();
    EXPECT_TRUE(forgotten.contains(alpha));
    EXPECT_FALSE(session->CanUndo());
    EXPECT_FALSE(session->CanBack());
    EXPECT_EQ(session->Dates().Size(), 0u);
    Save();
    EXPECT_EQ(
        DiskShape(),
        "Notes.VMF: Notes[beta, Sub[gamma]]\nWork.VMF: Work[delta]\nTrash.DAT: Удаленные[]\n");
}

TEST_F(TEditSessionTest, ALocationLeadsBackToItsItemAfterARestart) {
    Open();
    const std::vector<std::string> gamma = LocationOf(Item("Notes/Sub/gamma"));
    EXPECT_EQ(gamma, (std::vector<std::string>{"Notes.VMF", "Sub", "gamma"}));
    const std::vector<std::string> trash = LocationOf(Item("Trash"));
    Open();
    EXPECT_EQ(FindLocation(*load.Root, gamma), Item("Notes/Sub/gamma"));
    EXPECT_EQ(FindLocation(*load.Root, trash), Item("Trash"));
    EXPECT_EQ(FindLocation(*load.Root, {"Notes.VMF", "Sub", "gone"}), Item("Notes/Sub"));
    EXPECT_EQ(FindLocation(*load.Root, {"Gone.VMF"}), load.Root.get());
}

}  // namespace
