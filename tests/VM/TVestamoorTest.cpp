/*
 * Checks a root folder through its whole life: the four special folders it is built with, how its
 * total is counted, and what sorting, loading a directory and destruction do to its children. The
 * fixture points the settings at a temporary directory, so the trash file that a root reads when
 * built and writes when destroyed stays inside the test. Store files are loaded from a second
 * temporary directory local to the test. Where saving matters, an inner block ends the first root
 * before a second one is built over the same trash file.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VM/EVMTypeError.h"
#include "VM/TVMSearchFolder.h"
#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VM/VMTitles.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

namespace {

class TVestamoorTest : public testing::Test {
protected:
    // Must stay above settings, whose initializer takes its path. Members are destroyed in reverse
    // order, so the directory also still exists while the settings scope ends.
    TTempDir dir;
    TStoreSettingsScope settings{dir.Path().string()};

    static std::vector<std::string> SpecialTitles() {
        return {std::string(SearchResultTitle), std::string(PrinterTitle),
                std::string(ClipboardTitle), std::string(TrashTitle)};
    }

    // Takes the first list by value, so the append changes only the local copy. {"b", "A"}
    // followed by the special titles gives the six titles expected after a sort.
    static std::vector<std::string> Then(std::vector<std::string> first,
                                         const std::vector<std::string>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    }
};

}  // namespace

TEST_F(TVestamoorTest, ANewRootHoldsTheFourSpecialFoldersInOrder) {
    // Read before the root is built; taken afterwards, it could be later than the stamp set during
    // construction and the check below would fail.
    const TDateTime before = Now();
    const auto root = std::make_unique<TVestamoor>();
    EXPECT_EQ(root->Text(), "Vestamoor");
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(FolderTitles(*root), SpecialTitles());
    EXPECT_EQ(root->Folders(0), root->SearchResult());
    EXPECT_EQ(root->Folders(1), root->Printer());
    EXPECT_EQ(root->Folders(2), root->Clipboard());
    EXPECT_EQ(root->Folders(3), root->Trash());
    // Each special folder counts as one and the root does not count itself.
    EXPECT_EQ(root->TotalCount(), 4);
    EXPECT_TRUE(root->Modified());

    const std::string reserved = "\r\n\r\n" + std::string(ReservedLine);
    EXPECT_EQ(root->SearchResult()->Text(), SearchResultTitle);
    EXPECT_EQ(root->Printer()->Text(), std::string(PrinterTitle) + reserved);
    EXPECT_EQ(root->Clipboard()->Text(), std::string(ClipboardTitle) + reserved);
    // The printer and clipboard texts are set through SetText, the search title directly.
    EXPECT_TRUE(root->Printer()->Modified());
    EXPECT_TRUE(root->Clipboard()->Modified());
    EXPECT_FALSE(root->SearchResult()->Modified());
    EXPECT_GE(root->Printer()->Stamp(), before);
    EXPECT_EQ(root->Trash()->FileName(), dir.File("Trash.DAT"));
}

TEST_F(TVestamoorTest, TheContentOfTheSpecialFoldersIsNotCounted) {
    const auto root = std::make_unique<TVestamoor>();
    root->Trash()->NewNote();
    // A chain of three nested folders, so the four special folders now hold six items between them
    // and the total still has to be 4.
    AddChain(root->SearchResult(), 3);
    root->Printer()->NewNote();
    root->Clipboard()->NewFolder();
    EXPECT_EQ(root->TotalCount(), 4);
    // An ordinary child counts with its content: 4 + 1 for the new file, then one more for the
    // note inside it.
    TVestamoorFile* file = root->NewFile();
    EXPECT_EQ(root->TotalCount(), 5);
    file->NewNote();
    EXPECT_EQ(root->TotalCount(), 6);
}

TEST_F(TVestamoorTest, NewFileAppendsALoadedFolderWithoutTitleOrName) {
    const auto root = std::make_unique<TVestamoor>();
    TVestamoorFile* file = root->NewFile();
    EXPECT_EQ(root->Folders(4), file);
    EXPECT_TRUE(file->Loaded());
    EXPECT_TRUE(file->Text().empty());
    EXPECT_TRUE(file->FileName().empty());
}

TEST_F(TVestamoorTest, SortKeepsTheSpecialFoldersLastInTheirOrder) {
    const auto root = std::make_unique<TVestamoor>();
    root->NewFile()->SetText("b");
    root->NewFile()->SetText("A");
    // With 0 the two files keep the order in which they were added, but the special folders still
    // move from indexes 0 to 3 to the places behind them.
    root->Sort(0);
    EXPECT_EQ(FolderTitles(*root), Then({"b", "A"}, SpecialTitles()));
    root->Sort(1);
    EXPECT_EQ(FolderTitles(*root), Then({"A", "b"}, SpecialTitles()));
    // Sorting again with the same argument must change nothing; the order does not flip on a
    // second call.
    root->Sort(1);
    EXPECT_EQ(FolderTitles(*root), Then({"A", "b"}, SpecialTitles()));
}

TEST_F(TVestamoorTest, TheRootRefusesToBeCopied) {
    const auto root = std::make_unique<TVestamoor>();
    TVMFolder target;
    try {
        root->AssignToFolder(&target);
        FAIL() << "the root was copied";
    } catch (const EVMTypeError& e) {
        EXPECT_EQ(e.Message(), "TVestamoor.AssignToFolder");
    }
    // The refusal has to come before anything is copied, so the target is still empty, untitled
    // and unmodified.
    EXPECT_EQ(target.TotalCount(), 0);
    EXPECT_TRUE(target.Text().empty());
    EXPECT_FALSE(target.Modified());
}

TEST_F(TVestamoorTest, LoadDirectoryOpensEveryVisibleStoreFileInNameOrder) {
    TTempDir data;
    data.Write("b.VMF", FixtureBytes("worked-example.VMF"));
    // The extension matches in either case. This header claims 99 items while the file holds one
    // note, which the counts below rely on.
    data.Write("a.vmf", FixtureBytes("header-count-says-99.VMF"));
    data.Write(".hidden.VMF", FixtureBytes("worked-example.VMF"));
    data.Write("other.txt", FixtureBytes("worked-example.VMF"));
    // A directory is skipped even with the right extension, as are the dot file and the other
    // extension above.
    std::filesystem::create_directory(data.File("folder.VMF"));

    const auto root = std::make_unique<TVestamoor>();
    EXPECT_EQ(root->LoadDirectory(data.Path().string()), 2);
    ASSERT_EQ(root->FolderCount(), 6);
    const auto* first = dynamic_cast<TVestamoorFile*>(root->Folders(4));
    const auto* second = dynamic_cast<TVestamoorFile*>(root->Folders(5));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->FileName(), data.File("a.vmf"));
    EXPECT_EQ(second->FileName(), data.File("b.VMF"));
    EXPECT_TRUE(first->Loaded());
    EXPECT_EQ(first->NoteCount(), 1);
    // Four special folders, two files and one note in each file. Once a file is loaded its real
    // content counts, so the 99 from the header does not appear.
    EXPECT_EQ(root->TotalCount(), 4 + 2 + 2);
    // The tool lists the same files in the same order, also for a folder named with its "/".
    const std::vector<std::string> files{data.File("a.vmf"), data.File("b.VMF")};
    EXPECT_EQ(TVestamoor::StoreFilesIn(data.Path().string()), files);
    EXPECT_EQ(TVestamoor::StoreFilesIn(data.Path().string() + "/"), files);
}

// The first file that fails stops the scan; the folders opened before it stay, the failing one
// stays cleared and not loaded, and the files after it are not opened.
TEST_F(TVestamoorTest, LoadDirectoryStopsAtTheFirstDamagedFile) {
    TTempDir data;
    data.Write("a.VMF", FixtureBytes("worked-example.VMF"));
    data.Write("b.VMF", FixtureBytes("note-count-check-word-wrong.VMF"));
    data.Write("c.VMF", FixtureBytes("worked-example.VMF"));

    const auto root = std::make_unique<TVestamoor>();
    try {
        root->LoadDirectory(data.Path().string());
        FAIL() << "a damaged file was opened";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid VMF file");
    }
    // Four special folders plus a.VMF and b.VMF; the folder for the failing file is already a
    // child when the error is thrown, and c.VMF never gets one.
    ASSERT_EQ(root->FolderCount(), 6);
    const auto* good = dynamic_cast<TVestamoorFile*>(root->Folders(4));
    const auto* failed = dynamic_cast<TVestamoorFile*>(root->Folders(5));
    EXPECT_TRUE(good->Loaded());
    EXPECT_EQ(good->NoteCount(), 1);
    EXPECT_FALSE(failed->Loaded());
    EXPECT_EQ(failed->FileName(), data.File("b.VMF"));
}

TEST_F(TVestamoorTest, AMissingOrEmptyDataFolderOpensNothing) {
    TTempDir empty;
    const auto root = std::make_unique<TVestamoor>();
    // Neither case is an error: the result is 0 and the root keeps just its special folders.
    EXPECT_EQ(root->LoadDirectory(empty.Path().string()), 0);
    EXPECT_EQ(root->LoadDirectory(empty.File("missing")), 0);
    EXPECT_EQ(root->FolderCount(), 4);
}

TEST_F(TVestamoorTest, ADamagedTrashFileMakesTheRootFail) {
    // Has to be in place before the root is built, because the constructor reads the trash file
    // and passes its load error on.
    dir.Write("Trash.DAT", FixtureBytes("magic-lowercase-letter.VMF"));
    try {
        TVestamoor root;
        FAIL() << "a root was made over a damaged trash file";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid VMF file");
    }
}

// The trash goes with the root and writes itself when it changed; the store files do not.
TEST_F(TVestamoorTest, DeletingTheRootWritesTheTrashButNoStoreFile) {
    TTempDir data;
    const std::string path = data.Write("a.VMF", FixtureBytes("worked-example.VMF"));
    {
        const auto root = std::make_unique<TVestamoor>();
        root->LoadDirectory(data.Path().string());
        // Moves the special folders to the end, so that index 0 below is the loaded store file and
        // not the search result.
        root->Sort(1);
        root->Folders(0)->NewNote()->SetText("unsaved");
        AddNote(root->Trash(), "deleted", Now());
    }
    // The note added to the store file is lost with the root, and the file on disk keeps its old
    // bytes.
    EXPECT_EQ(TTempDir::Read(path), FixtureBytes("worked-example.VMF"));
    const auto root = std::make_unique<TVestamoor>();
    ASSERT_EQ(root->Trash()->NoteCount(), 1);
    EXPECT_EQ(root->Trash()->Notes(0)->Text(), "deleted");
}

// A store file folder moved into the trash is written there as a plain folder record and reads
// back as a plain folder with its content.
TEST_F(TVestamoorTest, AStoreFileMovedIntoTheTrashReadsBackAsAPlainFolder) {
    TrashKeep = 9;  // the example's stamps are from 1998
    TTempDir data;
    data.Write("a.VMF", FixtureBytes("worked-example.VMF"));
    {
        const auto root = std::make_unique<TVestamoor>();
        root->LoadDirectory(data.Path().string());
        // No sort has run here, so the store file is still at index 4, right behind the special
        // folders. From now on it belongs to the trash and is written with it.
        root->Folders(4)->SetParent(root->Trash());
    }
    const auto root = std::make_unique<TVestamoor>();
    ASSERT_EQ(root->Trash()->FolderCount(), 1);
    const TVMFolder* moved = root->Trash()->Folders(0);
    EXPECT_EQ(dynamic_cast<const TVestamoorFile*>(moved), nullptr);
    EXPECT_EQ(moved->Text(), "abc");
    ASSERT_EQ(moved->NoteCount(), 1);
    EXPECT_EQ(moved->Notes(0)->Text(), "hi");
}

// The root points to its special folders only while they are its children: however one
// leaves, its pointer goes null, and the count and the sort go on with the others.
TEST_F(TVestamoorTest, ASpecialFolderThatLeavesTheRootIsForgotten) {
    struct Case {
        const char* how;
        // A plain function pointer, so the lambdas cannot capture anything and get both folders as
        // arguments.
        void (*remove)(TVestamoor& root, TVMFolder& elsewhere);
        int remainingSpecials;
    };
    const Case cases[] = {
        {"the root is cleared", [](TVestamoor& root, TVMFolder&) { root.Clear(); }, 0},
        {"the trash is deleted", [](TVestamoor& root, TVMFolder&) { delete root.Trash(); }, 3},
        {"the printer is deleted", [](TVestamoor& root, TVMFolder&) { delete root.Printer(); }, 3},
        {"the clipboard moves away",
         [](TVestamoor& root, TVMFolder& elsewhere) { root.Clipboard()->SetParent(&elsewhere); },
         3},
        {"the search result moves away and is deleted there",
         [](TVestamoor& root, TVMFolder& elsewhere) {
             // The pointer has to go null at the move; if it were kept until the folder is
             // deleted, the root would not hear of the deletion under its new parent and the
             // pointer would dangle.
             root.SearchResult()->SetParent(&elsewhere);
             elsewhere.Clear();
         },
         3},
    };
    for (const Case& c : cases) {
        // Declared before the root and so destroyed after it; a folder that was moved here
        // outlives the root it came from.
        TVMFolder elsewhere;
        const auto root = std::make_unique<TVestamoor>();
        // The rounds share one data folder, so a later root may start with trash written by an
        // earlier one. That does no harm, since the content of the trash is not counted.
        AddNote(root->Trash(), "in the trash", Now());
        AddNote(root->Printer(), "in the printer", Now());
        AddNote(root.get(), "on the root");
        c.remove(*root, elsewhere);
        const std::array<TVMFolder*, 4> specials = {root->SearchResult(), root->Printer(),
                                                    root->Clipboard(), root->Trash()};
        int remaining = 0;
        for (TVMFolder* special : specials) {
            if (special != nullptr) {
                ++remaining;
                // A pointer that is still set must lead to a child of this root, not to a folder
                // that has moved away.
                EXPECT_EQ(special->Parent(), root.get()) << c.how;
            }
        }
        EXPECT_EQ(remaining, c.remainingSpecials) << c.how;
        // Notes inside the remaining special folders stay uncounted. With the trash deleted, the
        // root's own note and three folders give 4, although the printer still holds a note.
        EXPECT_EQ(root->TotalCount(), root->NoteCount() + root->FolderCount()) << c.how;
        // Sorting has to cope with null special pointers and must neither drop nor add a folder.
        root->Sort(1);
        EXPECT_EQ(root->FolderCount(), remaining) << c.how;
    }
}
