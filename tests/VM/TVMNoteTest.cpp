/*
 * Checks single notes: the title cut from the text, level and index in the tree, stamps, and what
 * moving or deleting a note does to the folders around it. A note has no flag checked here; its
 * changes show in the Modified flag of its parent, which the tests clear before the step they
 * examine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VM/TVMFolder.h"
#include "VM/TVMNote.h"
#include "tests/support/SampleTrees.h"

TEST(TVMNoteTest, TheTitleEndsAtTheFirstCarriageReturn) {
    struct TCase {
        // A std::string and not a plain pointer, because the last case holds a zero byte. Its
        // explicit length of 4 covers a, zero, b and the carriage return, and the title is the 3
        // bytes before that return.
        std::string Text;
        std::string Title;
    };
    const TCase cases[] = {
        {"abc", "abc"},
        {"abc\r\ndef", "abc"},
        {"\rabc", ""},
        {"abc\ndef", "abc\ndef"},
        {"a\rb\rc", "a"},
        {"", ""},
        {std::string("a\0b\r", 4), std::string("a\0b", 3)},
    };
    for (const TCase& c : cases) {
        TVMNote note;
        note.SetText(c.Text);
        EXPECT_EQ(note.Title(), c.Title);
    }
}

TEST(TVMNoteTest, LevelAndIndexFollowTheParents) {
    TVMFolder root;
    TVMFolder* a = root.NewFolder();
    TVMFolder* b = a->NewFolder();
    TVMNote* first = b->NewNote();
    TVMNote* second = b->NewNote();
    EXPECT_EQ(root.Level(), 0);
    EXPECT_EQ(root.IndexInParent(), -1);
    EXPECT_EQ(a->Level(), 1);
    // The level counts the parents above: root is 0, a is 1, b is 2, so a note in b is at 3.
    EXPECT_EQ(second->Level(), 3);
    EXPECT_EQ(first->IndexInParent(), 0);
    EXPECT_EQ(second->IndexInParent(), 1);
    // Without a parent there is no list to stand in, so the index is -1 and the level 0.
    TVMNote loose;
    EXPECT_EQ(loose.Level(), 0);
    EXPECT_EQ(loose.IndexInParent(), -1);
}

TEST(TVMNoteTest, MakingANoteAppendsItStampsItAndMarksTheParent) {
    TVMFolder folder;
    const TDateTime before = Now();
    TVMNote* first = folder.NewNote();
    // Constructing with a parent must do the same as NewNote, including entering the folder's
    // list.
    TVMNote* second = new TVMNote(&folder);
    EXPECT_TRUE(folder.Modified());
    EXPECT_EQ(folder.NoteCount(), 2);
    EXPECT_EQ(folder.Notes(0), first);
    EXPECT_EQ(folder.Notes(1), second);
    EXPECT_EQ(second->Parent(), &folder);
    EXPECT_TRUE(first->Text().empty());
    EXPECT_GE(first->Stamp(), before);
    EXPECT_LE(first->Stamp(), Now());
}

TEST(TVMNoteTest, SetTextRenewsTheStampAndMarksTheParentOnlyWhenTheTextDiffers) {
    TVMFolder folder;
    TVMNote* note = AddNote(&folder, "same", 100.0);
    ClearModified(folder);

    note->SetText("same");
    EXPECT_EQ(note->Stamp(), 100.0);
    EXPECT_FALSE(folder.Modified());

    const TDateTime before = Now();
    note->SetText("other");
    EXPECT_EQ(note->Text(), "other");
    EXPECT_GE(note->Stamp(), before);
    EXPECT_TRUE(folder.Modified());
}

TEST(TVMNoteTest, SetStampStoresTheStampAlone) {
    TVMFolder folder;
    TVMNote* note = folder.NewNote();
    ClearModified(folder);
    // Unlike SetText, this leaves the parent unmarked, so stamps can be set without making the
    // folder look changed.
    note->SetStamp(42.25);
    EXPECT_EQ(note->Stamp(), 42.25);
    EXPECT_FALSE(folder.Modified());
}

// Moving keeps the item's own stamp and marks both folders; moving to the present parent is
// no move at all.
TEST(TVMNoteTest, SetParentMovesTheNoteToTheEndOfTheNewList) {
    TVMFolder from;
    TVMFolder to;
    TVMNote* a = AddNote(&from, "a", 1.0);
    TVMNote* b = AddNote(&from, "b", 2.0);
    AddNote(&to, "c", 3.0);
    ClearModified(from);
    ClearModified(to);

    a->SetParent(&from);
    EXPECT_FALSE(from.Modified());
    EXPECT_EQ(from.Notes(0), a);

    a->SetParent(&to);
    EXPECT_TRUE(from.Modified());
    EXPECT_TRUE(to.Modified());
    EXPECT_EQ(a->Parent(), &to);
    EXPECT_EQ(from.NoteCount(), 1);
    EXPECT_EQ(from.Notes(0), b);
    EXPECT_EQ(to.NoteCount(), 2);
    EXPECT_EQ(to.Notes(1), a);
    EXPECT_EQ(a->Stamp(), 1.0);

    // Without a parent the note belongs to the caller, which therefore deletes it below.
    a->SetParent(nullptr);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(to.NoteCount(), 1);
    delete a;
}

TEST(TVMNoteTest, DeletingANoteTakesItOutOfItsFolder) {
    TVMFolder folder;
    TVMNote* a = folder.NewNote();
    TVMNote* b = folder.NewNote();
    TVMNote* c = folder.NewNote();
    ClearModified(folder);
    // The middle note goes, so the checks below also show that the gap closes and the order of the
    // others holds.
    delete b;
    EXPECT_TRUE(folder.Modified());
    ASSERT_EQ(folder.NoteCount(), 2);
    EXPECT_EQ(folder.Notes(0), a);
    EXPECT_EQ(folder.Notes(1), c);
}
