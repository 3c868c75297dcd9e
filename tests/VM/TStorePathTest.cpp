/*
 * Checks the paths that name an item below a set of top folders, in both directions. Of writes an
 * item's path, and Resolve walks a path back to the item or reports why it stopped. The cases
 * build small trees in memory, hand the top folders to a TStorePath and compare exact windows-1251
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "VM/TStorePath.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"

namespace {

TEST(TStorePathTest, PathsOfTheWindowsTreeBeginAtTheStoreFilesFolder) {
    TVestamoor root;
    TVestamoorFile* work = root.NewFile();
    work->SetText("\xD0\xE0\xE1\xEE\xF2\xE0");  // "Работа"
    TVMFolder* projects = AddFolder(work, "a/b");
    TVMNote* plan = AddNote(projects, "\xCF\xEB\xE0\xED\r\nmore");
    TVMNote* first = AddNote(work, "same");
    TVMNote* second = AddNote(work, "same");
    TVMNote* controls = AddNote(work, "tab\there");
    TStorePath paths({work});
    // The title ends at the line break, so "more" is left out, and the slash inside "a/b" is
    // escaped to keep it apart from the separators.
    EXPECT_EQ(paths.Of(*plan), "\xD0\xE0\xE1\xEE\xF2\xE0/a\\/b/\xCF\xEB\xE0\xED");
    // A shared title cannot name one note, so a position counted from 1 does: the folder holds #1,
    // the two notes #2 and #3.
    EXPECT_EQ(paths.Of(*first), "\xD0\xE0\xE1\xEE\xF2\xE0/#2");
    EXPECT_EQ(paths.Of(*second), "\xD0\xE0\xE1\xEE\xF2\xE0/#3");
    EXPECT_EQ(paths.Of(*controls), "\xD0\xE0\xE1\xEE\xF2\xE0/tab\\x09here");
    for (TVMNote* item : {static_cast<TVMNote*>(projects), plan, first, second, controls}) {
        const TStorePath::TResolved resolved = paths.Resolve(paths.Of(*item));
        EXPECT_EQ(resolved.Item, item) << paths.Of(*item);
        EXPECT_EQ(resolved.Failure, TStorePath::TFailure::None);
    }
    const TStorePath::TResolved shared = paths.Resolve("\xD0\xE0\xE1\xEE\xF2\xE0/same");
    EXPECT_EQ(shared.Failure, TStorePath::TFailure::SharedTitle);
    EXPECT_EQ(shared.Matches, (std::vector<int>{2, 3}));
    EXPECT_EQ(shared.Walked, "\xD0\xE0\xE1\xEE\xF2\xE0");
}

TEST(TStorePathTest, ALongTitleIsCutWithTheMarkAndNamedByPosition) {
    const std::string title(300, 'x');
    EXPECT_EQ(TStorePath::EscapedTitle(title), std::string(256, 'x') + "\x85");
    TVestamoorFile top(nullptr);
    top.SetText("top");
    TVMNote* note = AddNote(&top, title);
    TStorePath paths({&top});
    // The cut title is no longer the whole one, so the path uses the position.
    EXPECT_EQ(paths.Of(*note), "top/#1");
}

TEST(TStorePathTest, AFolderAskedAboutOftenAnswersFromItsTablesAsItDidBefore) {
    TVestamoorFile top(nullptr);
    top.SetText("top");
    std::vector<TVMNote*> notes;
    // Every tenth note is "twice", ten in all; the other 90 have titles of their own.
    for (int i = 0; i < 100; ++i) {
        notes.push_back(AddNote(&top, i % 10 == 0 ? std::string("twice") : std::to_string(i)));
    }
    TStorePath paths({&top});
    for (TVMNote* note : notes) {
        EXPECT_EQ(paths.Resolve(paths.Of(*note)).Item, note) << paths.Of(*note);
    }
    EXPECT_EQ(paths.Resolve("top/twice").Matches.size(), 10u);
    EXPECT_EQ(paths.Resolve("top/nothing").Failure, TStorePath::TFailure::NoSuchTitle);
    // The folder holds 100 items, so 101 is the first position past the end.
    EXPECT_EQ(paths.Resolve("top/#101").Failure, TStorePath::TFailure::NoSuchPosition);
    EXPECT_EQ(paths.Resolve("top/1/more").Failure, TStorePath::TFailure::NoteHoldsNothing);
}

}  // namespace
