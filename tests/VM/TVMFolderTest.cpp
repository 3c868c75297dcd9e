/*
 * Checks how a folder keeps its children, its modified flag, its stamp and its order. Most cases
 * build a tree with the sample helpers, do one operation and look at the result. Building a tree
 * sets flags itself, so ClearModified has to run between the building and the operation whenever
 * flags are checked. Modified gives a folder's own flag, while IsModified also asks the folders
 * below it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VM/TVMFolder.h"
#include "platform/EListError.h"
#include "platform/TextCompare.h"
#include "tests/support/SampleTrees.h"

TEST(TVMFolderTest, ANewFolderIsUnmodifiedWhileItsParentIsMarked) {
    TVMFolder parent;
    EXPECT_FALSE(parent.Modified());
    TVMFolder* child = parent.NewFolder();
    EXPECT_FALSE(child->Modified());
    EXPECT_TRUE(parent.Modified());
    EXPECT_EQ(child->Parent(), &parent);
    EXPECT_EQ(parent.FolderCount(), 1);
    EXPECT_EQ(parent.NoteCount(), 0);
    EXPECT_EQ(child->IndexInParent(), 0);
}

// The rows of the flag table: which events mark a folder and which leave it.
TEST(TVMFolderTest, TheModifiedFlagFollowsChangesOfTheFolderItself) {
    struct TCase {
        const char* Event;
        // A plain function pointer is enough, as the rows' lambdas capture nothing and get the
        // tree through their parameters.
        void (*act)(TVMFolder& top, TVMFolder& sub, TVMNote& note);
        bool TopAfter;
    };
    const TCase cases[] = {
        {"a note's text changes", [](TVMFolder&, TVMFolder&, TVMNote& n) { n.SetText("new"); },
         true},
        {"the folder's own text changes",
         [](TVMFolder& t, TVMFolder&, TVMNote&) { t.SetText("T2"); }, true},
        {"the same text is set",
         [](TVMFolder& t, TVMFolder&, TVMNote& n) {
             // Both texts equal those the loop below sets up, so neither call changes anything.
             t.SetText("T");
             n.SetText("n");
         },
         false},
        {"a note is made", [](TVMFolder& t, TVMFolder&, TVMNote&) { t.NewNote(); }, true},
        {"a note is deleted", [](TVMFolder&, TVMFolder&, TVMNote& n) { delete &n; }, true},
        {"a sub-folder is moved out",
         [](TVMFolder&, TVMFolder& s, TVMNote&) {
             // Once taken out, the sub-folder has no parent to delete it, so the row does so
             // itself.
             s.SetParent(nullptr);
             delete &s;
         },
         true},
        {"a sort", [](TVMFolder& t, TVMFolder&, TVMNote&) { t.Sort(1); }, false},
        {"a change inside a sub-folder", [](TVMFolder&, TVMFolder& s, TVMNote&) { s.NewNote(); },
         false},
        {"the sub-folder's text changes",
         [](TVMFolder&, TVMFolder& s, TVMNote&) { s.SetText("S2"); }, false},
    };
    for (const TCase& c : cases) {
        // Each row gets a tree of its own, because some rows delete or remove parts of it.
        TVMFolder top;
        top.SetText("T");
        TVMNote* note = AddNote(&top, "n");
        AddNote(&top, "m");
        TVMFolder* sub = AddFolder(&top, "S");
        ClearModified(top);
        c.act(top, *sub, *note);
        EXPECT_EQ(top.Modified(), c.TopAfter) << c.Event;
    }
}

TEST(TVMFolderTest, SetTextOnAFolderMarksTheFolderAndNotItsParent) {
    TVMFolder parent;
    TVMFolder* folder = AddFolder(&parent, "old", 5.0);
    ClearModified(parent);
    // Taken before the change, so that a renewed stamp can be told from the old 5.0 without
    // knowing the exact time.
    const TDateTime before = Now();
    folder->SetText("new");
    EXPECT_TRUE(folder->Modified());
    EXPECT_FALSE(parent.Modified());
    EXPECT_GE(folder->Stamp(), before);
    EXPECT_TRUE(parent.IsModified());
}

TEST(TVMFolderTest, IsModifiedAsksEveryFolderBelow) {
    TVMFolder top;
    TVMFolder* a = top.NewFolder();
    TVMFolder* b = top.NewFolder();
    TVMFolder* deep = AddChain(b, 3);
    ClearModified(top);
    EXPECT_FALSE(top.IsModified());
    deep->NewNote();
    EXPECT_TRUE(top.IsModified());
    EXPECT_TRUE(b->IsModified());
    EXPECT_FALSE(a->IsModified());
    // The flag is not passed upwards: top's own stays clear although IsModified finds the change
    // below it.
    EXPECT_FALSE(top.Modified());
}

TEST(TVMFolderTest, TotalCountCountsEverythingBelowButNotTheFolder) {
    TVMFolder top;
    EXPECT_EQ(top.TotalCount(), 0);
    top.NewNote();
    top.NewNote();
    TVMFolder* sub = top.NewFolder();
    sub->NewNote();
    sub->NewNote();
    sub->NewNote();
    // Two notes, the sub-folder and its three notes: 2 + 1 + 3 = 6.
    EXPECT_EQ(top.TotalCount(), 6);
    AddChain(sub, 2)->NewNote();
    // The chain adds two folders and the note made in it: 6 + 3 = 9.
    EXPECT_EQ(top.TotalCount(), 9);
}

TEST(TVMFolderTest, ClearDeletesEveryChildAndMarksOnlyAFolderThatHadSome) {
    TVMFolder top;
    ClearModified(top);
    top.Clear();
    // There was nothing to delete, so the call counts as no change.
    EXPECT_FALSE(top.Modified());

    AddNote(&top, "a");
    AddChain(&top, 3)->NewNote();
    ClearModified(top);
    top.Clear();
    EXPECT_TRUE(top.Modified());
    EXPECT_EQ(top.NoteCount(), 0);
    EXPECT_EQ(top.FolderCount(), 0);
}

TEST(TVMFolderTest, IndexesOutsideTheListsFail) {
    TVMFolder top;
    top.NewNote();
    top.NewFolder();
    // Each list holds one item, so only 0 is valid: -1 lies below the range, 1 is the first index
    // past it.
    for (const int index : {-1, 1, 5}) {
        try {
            top.Notes(index);
            // Reached only if the call above did not throw.
            ADD_FAILURE() << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
        EXPECT_THROW(top.Folders(index), EListError);
    }
    EXPECT_EQ(top.NoteCount(), 1);
}

TEST(TVMFolderTest, SortByTextOrdersEachListOnItsOwn) {
    TVMFolder top;
    for (const char* text : {"b", "A", "c", "a\r\nz", "a\r\nb"}) {
        AddNote(&top, text);
    }
    for (const char* text : {"\xE2", "\xC1", "\xE0"}) {  // "в", "Б", "а"
        AddFolder(&top, text);
    }
    ClearModified(top);
    top.Sort(1);
    // Case is ignored, so "A" comes before "b", and the lines after the first count too: "a\r\nb"
    // goes before "a\r\nz".
    EXPECT_EQ(NoteTexts(top), (std::vector<std::string>{"A", "a\r\nb", "a\r\nz", "b", "c"}));
    // Alphabetical order and not byte order, which would put \xC1 before \xE0.
    EXPECT_EQ(FolderTitles(top), (std::vector<std::string>{"\xE0", "\xC1", "\xE2"}));
    EXPECT_FALSE(top.Modified());
}

TEST(TVMFolderTest, SortCodesZeroLeaveAndTwoToTwoFiftyFiveSortByStamp) {
    for (const int code : {0, 2, 3, 255}) {
        TVMFolder top;
        // The stamps run against the order of the texts, so a sort by text or no sort at all
        // cannot pass for a sort by stamp: 10, 20, 30 gives b, c, a.
        AddNote(&top, "a", 30.0);
        AddNote(&top, "b", 10.0);
        AddNote(&top, "c", 20.0);
        AddFolder(&top, "x", 2.0);
        AddFolder(&top, "y", 1.0);
        top.Sort(static_cast<std::uint8_t>(code));
        if (code == 0) {
            EXPECT_EQ(NoteTexts(top), (std::vector<std::string>{"a", "b", "c"}));
            EXPECT_EQ(FolderTitles(top), (std::vector<std::string>{"x", "y"}));
        } else {
            EXPECT_EQ(NoteTexts(top), (std::vector<std::string>{"b", "c", "a"})) << code;
            EXPECT_EQ(FolderTitles(top), (std::vector<std::string>{"y", "x"})) << code;
        }
        // Stamps must move along with their notes: after a sort "b" with 10 is first, without one
        // "a" with 30.
        EXPECT_EQ(top.Notes(0)->Stamp(), code == 0 ? 30.0 : 10.0);
    }
}

TEST(TVMFolderTest, AssignToFolderAppendsCopiesAfterWhatTheTargetHolds) {
    TVMFolder source;
    source.SetText("Source\r\nmore");
    source.SetStamp(7.0);
    AddNote(&source, "text", 3.0);
    AddNote(&source, "", 4.0);
    // Longer than fits in a note's own block, so copied the other way.
    const std::string longText(1000, 'x');
    AddNote(&source, longText, 4.5);
    TVMFolder* sub = AddFolder(&source, "sub", 5.0);
    AddNote(sub, "inner", 6.0);
    AddChain(sub, 2);

    TVMFolder target;
    AddNote(&target, "earlier", 1.0);
    AddFolder(&target, "earlier folder", 1.0);
    ClearModified(target);
    const TDateTime before = Now();
    source.AssignToFolder(&target);

    // The copies follow "earlier" in the order of the source, the empty note included.
    EXPECT_EQ(NoteTexts(target), (std::vector<std::string>{"earlier", "text", "", longText}));
    EXPECT_EQ(FolderTitles(target), (std::vector<std::string>{"earlier folder", "sub"}));
    // A copied note with text carries the time of copying; one with empty text keeps its stamp.
    EXPECT_GE(target.Notes(1)->Stamp(), before);
    EXPECT_EQ(target.Notes(2)->Stamp(), 4.0);
    EXPECT_GE(target.Notes(3)->Stamp(), before);
    EXPECT_EQ(target.Text(), "Source\r\nmore");
    EXPECT_GE(target.Stamp(), before);
    EXPECT_TRUE(target.Modified());
    const TVMFolder* copy = target.Folders(1);
    EXPECT_EQ(NoteTexts(*copy), std::vector<std::string>{"inner"});
    // The whole branch is copied, the chain of nested folders as well as the note.
    EXPECT_EQ(copy->TotalCount(), sub->TotalCount());
    // The source keeps all it had: three notes, the sub-folder, its note and the chain of two make
    // 7.
    EXPECT_EQ(source.TotalCount(), 7);
}

// The target takes the source's stamp first; when its text already equals the source's, the
// stamp stays the source's and the target's own flag is not set by the text.
TEST(TVMFolderTest, AssignToFolderGivesTheSourceStampWhenTheTextsAgree) {
    TVMFolder source;
    source.SetText("same");
    source.SetStamp(7.0);
    TVMFolder target;
    target.SetText("same");
    ClearModified(target);
    source.AssignToFolder(&target);
    EXPECT_EQ(target.Stamp(), 7.0);
    EXPECT_FALSE(target.Modified());
}

TEST(TVMFolderTest, AssignToFolderIntoItselfCopiesEachChildOnce) {
    TVMFolder top;
    AddNote(&top, "a");
    AddFolder(&top, "f");
    // The lists read here are the ones that grow, so the copying must not go on to the copies it
    // has just added, or it would not end.
    top.AssignToFolder(&top);
    EXPECT_EQ(NoteTexts(top), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(FolderTitles(top), (std::vector<std::string>{"f", "f"}));
}

TEST(TVMFolderTest, MovingAFolderMarksBothParentsAndKeepsItsOwnFlag) {
    TVMFolder from;
    TVMFolder to;
    TVMFolder* moved = AddFolder(&from, "m", 9.0);
    TVMFolder* stays = AddFolder(&from, "s");
    moved->NewNote();
    ClearModified(from);
    ClearModified(to);
    // Sets the flag of the moved folder again after the clearing, so that the check below shows
    // whether the move keeps it.
    moved->NewNote();
    moved->SetParent(&to);
    EXPECT_TRUE(from.Modified());
    EXPECT_TRUE(to.Modified());
    EXPECT_TRUE(moved->Modified());
    // Neither the new note nor the move renews the folder's stamp.
    EXPECT_EQ(moved->Stamp(), 9.0);
    // It was at 1 and moves up when the folder before it leaves.
    EXPECT_EQ(stays->IndexInParent(), 0);
    EXPECT_EQ(moved->IndexInParent(), 0);
    EXPECT_EQ(to.FolderCount(), 1);
    EXPECT_EQ(to.NoteCount(), 0);
}

TEST(TVMFolderTest, DeletingAFolderTakesItOutOfItsParent) {
    TVMFolder top;
    TVMFolder* a = top.NewFolder();
    TVMFolder* b = top.NewFolder();
    AddChain(b, 4)->NewNote();
    ClearModified(top);
    // The folder is deleted directly, not through its parent, so it has to take itself out of the
    // parent's list.
    delete b;
    EXPECT_TRUE(top.Modified());
    // An assertion that stops the test, since Folders(0) would throw on an empty list.
    ASSERT_EQ(top.FolderCount(), 1);
    EXPECT_EQ(top.Folders(0), a);
}

// The sort by keys must give the order of the full comparison, also for texts that hold bytes
// without weights ("№", "…") among ordinary ones.
TEST(TVMFolderTest, SortByTextFollowsTheFullComparison) {
    TVMFolder top;
    const std::string bytes = "aAbBzZ09 .,\r\n\xA8\xB8\xC5\xE5\xC0\xE0\xDF\xFF\xB9\x85\x97";
    // A fixed start gives the same 3000 texts on each run; the unsigned arithmetic below wraps
    // around by definition.
    std::uint32_t state = 7;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        // Lengths run from 0 to 5, so empty texts and many equal ones take part in the sort.
        const int length = static_cast<int>(state % 6);
        for (int j = 0; j < length; ++j) {
            state = state * 1103515245u + 12345u;
            // The upper half is used because the low bits of such a generator repeat after few
            // steps.
            text += bytes[(state >> 16) % bytes.size()];
        }
        // This step is needed for empty texts: the inner loop does not run for them, so without it
        // the state would stand still and every later text would be empty too.
        state = state * 1103515245u + 12345u;
        AddNote(&top, text);
    }
    top.Sort(1);
    for (int i = 1; i < top.NoteCount(); ++i) {
        // Equal neighbours are allowed, hence "at most 0" and not "below 0".
        EXPECT_LE(AnsiCompareText(top.Notes(i - 1)->Text(), top.Notes(i)->Text()), 0) << i;
    }
}
