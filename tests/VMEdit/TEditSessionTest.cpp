// The session around the commands: typing as one command, undo many steps deep, the history of
// shown items, and what the trash's purge takes away.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_set>

#include "VM/VM.h"
#include "VMEdit/ItemLocation.h"
#include "VMEdit/TCommandHistory.h"
#include "tests/VMEdit/TEditStoreFixture.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TTempDir.h"

namespace {

// TEST_F takes the class name as the suite name, so this empty subclass gives the tests a suite of
// their own.
class TEditSessionTest : public TEditStoreFixture {};

// The three edits in a row merge into one command, and EndTyping closes it, so "alpine" starts a
// second. The first undo therefore goes back to "alp", the end of the merged typing, and the
// second skips "al" and "a" and restores the text and stamp from before the typing.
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
    // The new note gets the title "first" from the first line of its text, and the later paths
    // find it by that name. Work is duplicated while it holds the note, so Work2 keeps a copy
    // after the note itself has gone through the trash into Sub. Deleting beta from the trash also
    // takes alpha, which was moved into it.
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
    // The commands were saved once at the end, but here each undo is saved by itself, so the saver
    // has to write every state in between. The count of 11 is one for each command above, which
    // shows that none was merged with its neighbour.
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
    // This replaces the handler that Open() set, so it must pass the items on to the saver as that
    // one did.
    session->OnForget = [&](const std::unordered_set<const TVMNote*>& items) {
        forgotten.insert(items.begin(), items.end());
        saver->Forgotten(items);
    };
    TVMNote* note = session->NewNote(Item("Notes"));
    session->Undo();
    EXPECT_TRUE(session->CanRedo());
    // Once undone, the new note belongs only to a command that could be redone. Duplicating alpha
    // drops that command, and the note is reported as forgotten. From then on its pointer is only
    // compared, not followed.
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
    // The counter belongs to the test, so the count outlives the commands that the history drops.
    int& done_;
};

TEST_F(TEditSessionTest, TheHistoryKeepsItsDepthAndDropsTheOldest) {
    Open();
    TCommandHistory history(3);
    int done = 0;
    for (int i = 0; i < 5; ++i) {
        history.Execute(std::make_unique<TCountingCommand>(*session, done));
        // Closes the command, so that the next one is not taken as its continuation.
        history.EndTyping();
    }
    int undone = 0;
    // What Undo answers here is not the item to show, which is null for this command; null means
    // that nothing is left to undo.
    while (history.Undo() != nullptr) {
        ++undone;
    }
    // Five commands raise the counter to 5. A depth of 3 drops the two oldest without undoing
    // them, so three undos bring it down to 2.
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
    // The last item shown is beta. The note before it is out of the tree, so Back passes over it
    // to alpha.
    EXPECT_EQ(session->Back(), alpha);
    // Reporting the item that Back has just led to does not cut off the way forward: Forward still
    // finds beta.
    session->Shown(alpha);
    EXPECT_FALSE(session->CanBack());
    EXPECT_EQ(session->Forward(), beta);
    session->Redo();
    // The redo has put the note back into the tree, so the entry passed over before counts again.
    // Showing Work next, a different item, then ends the way forward.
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
    // A TDateTime counts days, so 2.0 / 24 is two hours. The open session reads this member
    // through its clock function, and a deletion dated by it is already older than the hour that
    // is kept.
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
    // The second Open reads the folder anew and replaces every item, so only the strings of a
    // location carry over. A location begins with the file name and goes on with titles; where a
    // step is not found, the search stops at the last item reached, which is the root when even
    // the file is missing.
    Open();
    EXPECT_EQ(FindLocation(*load.Root, gamma), Item("Notes/Sub/gamma"));
    EXPECT_EQ(FindLocation(*load.Root, trash), Item("Trash"));
    EXPECT_EQ(FindLocation(*load.Root, {"Notes.VMF", "Sub", "gone"}), Item("Notes/Sub"));
    EXPECT_EQ(FindLocation(*load.Root, {"Gone.VMF"}), load.Root.get());
}

// "Создать ссылку" keeps its reference in the alias's own text, which the window saves as any
// note: after a restart the alias leads to its item, wherever the window moved it, or says
// plainly that the item is gone.
TEST_F(TEditSessionTest, AnAliasLeadsToItsItemAfterARestartOrSaysThatItIsGone) {
    struct TCase {
        const char* What;
        std::function<void(TEditStoreFixture& f, TEditSession& s)> Change;
        // The item found after the restart; empty when gone.
        const char* FoundAt;
    };
    // A move or an edit below the title leaves the item findable. A new title or a deletion loses
    // it, although the item is still in the tree.
    const TCase cases[] = {
        {"nothing changed", [](auto&, auto&) {}, "Notes/Sub/gamma"},
        {"its text edited below its title",
         [](auto& f, auto& s) { s.EditText(f.Item("Notes/Sub/gamma"), "gamma\r\nmore"); },
         "Notes/Sub/gamma"},
        {"moved into another store file",
         [](auto& f, auto& s) { s.Move(f.Item("Notes/Sub/gamma"), f.Folder("Work")); },
         "Work/gamma"},
        {"the alias moved into another store file",
         [](auto& f, auto& s) { s.Move(f.Item("Notes/Sub/alias gamma"), f.Folder("Work")); },
         "Notes/Sub/gamma"},
        {"deleted into the trash, which stamps it",
         [](auto& f, auto& s) { s.Delete(f.Item("Notes/Sub/gamma")); }, ""},
        {"renamed", [](auto& f, auto& s) { s.EditText(f.Item("Notes/Sub/gamma"), "omega"); }, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Open();
        ASSERT_NE(session->NewAlias(Item("Notes/Sub/gamma")), nullptr);
        session->EndTyping();
        // Moves the clock on by an hour, so that a stamp set by the change differs from one set
        // when the alias was made.
        clock += 1.0 / 24;
        c.Change(*this, *session);
        Save();
        Open();
        TVMNote* alias = nullptr;
        // The alias is in only one of these places, and Item() fails the test for a path that is
        // not there, so the notes of both folders are searched by hand.
        for (const char* place : {"Notes/Sub/alias gamma", "Work/alias gamma"}) {
            const std::string at = place;
            TVMFolder* folder = Folder(at.substr(0, at.rfind('/')));
            for (int i = 0; folder != nullptr && i < folder->NoteCount(); ++i) {
                if (folder->Notes(i)->Title() == "alias gamma") {
                    alias = folder->Notes(i);
                }
            }
        }
        ASSERT_NE(alias, nullptr);
        const TAliasResolver::TResolution found = session->Resolve(*alias);
        if (*c.FoundAt != '\0') {
            EXPECT_EQ(found.Item, Item(c.FoundAt));
        } else {
            EXPECT_EQ(found.Outcome, TAliasResolver::TOutcome::Gone);
            EXPECT_NE(found.Statement.find("Объекта этой ссылки больше нет"), std::string::npos)
                << found.Statement;
        }
        // The next case starts from the fixture's files again.
        WriteStores();
    }
}

}  // namespace
