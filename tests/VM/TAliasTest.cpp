/*
 * Checks aliases, which are notes whose text refers to another item of the store. TAliasLink
 * writes such a reference and parses it back, and TAliasResolver looks in a loaded tree for the
 * item it leads to. The fixture writes two store files into a temporary folder. The two tests that
 * resolve an alias make its text first, then change the store and load it afresh, so the resolver
 * has only the saved text to go by and no pointer into the old tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "VM/EVMAliasError.h"
#include "VM/TAliasLink.h"
#include "VM/TAliasResolver.h"
#include "VM/TStorePath.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

namespace {

using TOutcome = TAliasResolver::TOutcome;

// Titles in Windows-1251: "Работа", "Проекты", "План на май", "Заметка", "Архив", "Личное".
const std::string Work = "\xD0\xE0\xE1\xEE\xF2\xE0";
const std::string Projects = "\xCF\xF0\xEE\xE5\xEA\xF2\xFB";
// A hex escape runs on for as long as hex digits follow, so a space or the next backslash has to
// end each one here.
const std::string Plan = "\xCF\xEB\xE0\xED \xED\xE0 \xEC\xE0\xE9";
const std::string Memo = "\xC7\xE0\xEC\xE5\xF2\xEA\xE0";
const std::string Archive = "\xC0\xF0\xF5\xE8\xE2";
const std::string Private = "\xCB\xE8\xF7\xED\xEE\xE5";

class TAliasTest : public testing::Test {
protected:
    TAliasTest() : settings_(dir_.Path().string()) {}

    // Two store files: Work.VMF with a folder, a note of its own title and two notes that share
    // a title, each with a stamp of its own; Private.VMF with one folder.
    void WriteStore() {
        // Positions in a path count folders before notes: in Work, Projects is #1, Archive #2 and
        // the two notes titled Memo are #3 and #4. The tests name those notes by number, so an
        // item added here would shift them.
        TVestamoor root;
        TVestamoorFile* work = root.NewFile();
        work->SetText(Work);
        work->SetFileName(dir_.File("Work.VMF"));
        TVMFolder* projects = AddFolder(work, Projects, At(2021, 3, 1));
        AddNote(projects, Plan + "\r\n1. report", At(2021, 4, 1, 18, 5));
        AddFolder(work, Archive, At(2021, 3, 2));
        AddNote(work, Memo + "\r\nfirst", At(2021, 4, 2, 17, 30));
        AddNote(work, Memo + "\r\nsecond", At(2021, 4, 9, 10, 5));
        TVestamoorFile* other = root.NewFile();
        other->SetText(Private);
        other->SetFileName(dir_.File("Private.VMF"));
        AddFolder(other, Archive, At(2021, 5, 1));
        work->Save();
        other->Save();
    }

    // Each call builds a new tree from the files on disk. Changes that were not saved do not show
    // in it, and items of an earlier tree are different objects.
    std::unique_ptr<TVestamoor> Open() {
        auto root = std::make_unique<TVestamoor>();
        root->LoadDirectory(dir_.Path().string());
        return root;
    }

    // The item at `path` in the store, or null.
    static TVMNote* Item(TVestamoor& root, const std::string& path) {
        // The first part of a path is the title of a top-level folder, so all of them are handed
        // over as starting points.
        std::vector<TVMFolder*> files;
        for (int i = 0; i < root.FolderCount(); ++i) {
            files.push_back(root.Folders(i));
        }
        TStorePath paths(files);
        return paths.Resolve(path).Item;
    }

    static void SaveAll(TVestamoor& root) {
        for (int i = 0; i < root.FolderCount(); ++i) {
            // A change can touch more than one file, as a move from Work to Private does, so the
            // whole store is walked. A folder that is no store file, or a file without a name, is
            // passed over.
            if (auto* file = dynamic_cast<TVestamoorFile*>(root.Folders(i));
                file != nullptr && !file->FileName().empty()) {
                file->Save();
            }
        }
    }

    // Members are constructed in the order declared here, and settings_ is given the path of dir_,
    // so dir_ must stay first.
    TTempDir dir_;
    TStoreSettingsScope settings_;
};

TEST_F(TAliasTest, TheReferenceIsTextAPersonReadsAndTheToolsPathReads) {
    WriteStore();
    auto root = Open();
    TVMNote* plan = Item(*root, Work + "/" + Projects + "/" + Plan);
    ASSERT_NE(plan, nullptr);
    // The title alone is unique in its folder, so the path ends with it; the stamp closes the text
    // in day, month, year order.
    EXPECT_EQ(TAliasLink::TextFor(*plan), "alias " + Plan +
                                              "\r\n\xD4\xE0\xE9\xEB: Work.VMF"
                                              "\r\n\xCF\xF3\xF2\xFC: " +
                                              Work + "/" + Projects + "/" + Plan +
                                              "\r\n\xC4\xE0\xF2\xE0: 01.04.2021 18:05:00");
    // This note shares its title with #3, so a path by title would be ambiguous and the reference
    // has to give the position instead.
    TVMNote* second = Item(*root, Work + "/#4");
    ASSERT_NE(second, nullptr);
    // Lines added after the reference must not disturb the parsing.
    const std::optional<TAliasLink::TReference> reference =
        TAliasLink::ReferenceIn(TAliasLink::TextFor(*second) + "\r\nmy own words");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->File, "Work.VMF");
    EXPECT_EQ(reference->Path, Work + "/#4");
    EXPECT_EQ(reference->Stamp, "09.04.2021 10:05:00");
    EXPECT_EQ(reference->Title, Memo);
    // The root itself cannot be the target of an alias. The two texts after it each lack one half
    // of a reference: the first has no path line, the second does not begin with the alias word.
    EXPECT_THROW(TAliasLink::TextFor(*root), EVMAliasError);
    EXPECT_FALSE(TAliasLink::ReferenceIn("alias without a path"));
    EXPECT_FALSE(TAliasLink::ReferenceIn("not an alias\r\n\xCF\xF3\xF2\xFC: x"));
}

// Each case makes an alias of the item at `path`, keeps it in a store file of its own, changes
// the store, saves every file and starts again from the files; then the alias is resolved.
TEST_F(TAliasTest, ALinkSurvivesSavingAndRestartingOrSaysThatItsItemIsGone) {
    struct TCase {
        const char* What;
        std::string Path;
        std::function<void(TVestamoor&)> Change;
        TOutcome Outcome;
        // The path of the item found after the restart; empty when gone.
        std::string FoundAt;
    };
    // The lambdas hold this string by reference and look the item up in the root they are given,
    // because the tree they change does not exist yet when the table is built.
    const std::string plan = Work + "/" + Projects + "/" + Plan;
    const TCase cases[] = {
        {"nothing changed", plan, [](TVestamoor&) {}, TOutcome::Found, plan},
        {"its text edited in place, which renews its stamp", plan,
         [&](TVestamoor& root) { Item(root, plan)->SetText(Plan + "\r\n2. more"); },
         TOutcome::Found, plan},
        {"moved into another folder", plan,
         [&](TVestamoor& root) {
             // Nothing is left at the recorded path, so the item has to be recognised elsewhere,
             // and the outcome is Moved instead of Found.
             Item(root, plan)
                 ->SetParent(dynamic_cast<TVMFolder*>(Item(root, Work + "/" + Archive)));
         },
         TOutcome::Moved, Work + "/" + Archive + "/" + Plan},
        {"moved into another store file", plan,
         [&](TVestamoor& root) {
             Item(root, plan)
                 ->SetParent(dynamic_cast<TVMFolder*>(Item(root, Private + "/" + Archive)));
         },
         TOutcome::Moved, Private + "/" + Archive + "/" + Plan},
        {"deleted", plan, [&](TVestamoor& root) { delete Item(root, plan); }, TOutcome::Gone, ""},
        {"renamed", plan, [&](TVestamoor& root) { Item(root, plan)->SetText("June plan"); },
         TOutcome::Gone, ""},
        {"a shared title whose position moved when a folder came before it", Work + "/#4",
         [&](TVestamoor& root) { AddFolder(dynamic_cast<TVMFolder*>(Item(root, Work)), "New"); },
         TOutcome::Found, Work + "/#5"},
        {"a shared title edited in place", Work + "/#4",
         [&](TVestamoor& root) { Item(root, Work + "/#4")->SetText(Memo + "\r\nedited"); },
         TOutcome::Found, Work + "/#4"},
        {"a shared title whose twin was deleted", Work + "/#4",
         [&](TVestamoor& root) { delete Item(root, Work + "/#3"); }, TOutcome::Found,
         Work + "/" + Memo},
        {"its store file's folder renamed", plan,
         [&](TVestamoor& root) { Item(root, Work)->SetText("Job"); }, TOutcome::Found,
         "Job/" + Projects + "/" + Plan},
        {"moved, and a copy of the same title and stamp made", plan,
         [&](TVestamoor& root) {
             // After this, two items in Archive fit the title and stamp of the reference and none
             // is at its old path. The resolver is expected to answer Gone and not to pick one of
             // them.
             TVMNote* item = Item(root, plan);
             auto* archive = dynamic_cast<TVMFolder*>(Item(root, Work + "/" + Archive));
             item->SetParent(archive);
             AddNote(archive, std::string(item->Text()), item->Stamp());
         },
         TOutcome::Gone, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The case before left its changed files and a Links.VMF behind, so the folder is emptied
        // and made again for each case.
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        WriteStore();
        {
            auto root = Open();
            TVMNote* item = Item(*root, c.Path);
            ASSERT_NE(item, nullptr);
            TVestamoorFile* links = root->NewFile();
            links->SetText("Links");
            links->SetFileName(dir_.File("Links.VMF"));
            // The alias is written before the change, so it records the old path, title and stamp.
            // The tree is destroyed at the end of this block, after saving.
            AddNote(links, TAliasLink::TextFor(*item));
            c.Change(*root);
            SaveAll(*root);
        }
        auto root = Open();
        // The alias is the only item in Links, so its position is enough to find it.
        TVMNote* alias = Item(*root, "Links/#1");
        ASSERT_NE(alias, nullptr);
        TAliasResolver resolver(*root);
        const TAliasResolver::TResolution resolution = resolver.Resolve(*alias);
        EXPECT_EQ(resolution.Outcome, c.Outcome);
        if (c.FoundAt.empty()) {
            EXPECT_EQ(resolution.Item, nullptr);
            // With no item to return, the statement must tell the reader where the item used to
            // be; the aliases in the table all point into Work.VMF.
            EXPECT_NE(resolution.Statement.find("Work.VMF"), std::string::npos)
                << resolution.Statement;
        } else {
            // Both pointers come from the same tree, so equality means the very same item. For the
            // shared title behind a new folder, #4 is now the note "first", and only #5 is right.
            EXPECT_EQ(resolution.Item, Item(*root, c.FoundAt));
            EXPECT_TRUE(resolution.Statement.empty());
        }
    }
}

// The reverse of the case with the renamed folder: there the file name still fits and the title
// does not, here the title, kept inside the file, still fits and the file name does not.
TEST_F(TAliasTest, AStoreFileRenamedOnDiskIsFoundByItsFoldersTitle) {
    WriteStore();
    std::string text;
    {
        auto root = Open();
        text = TAliasLink::TextFor(*Item(*root, Work + "/" + Projects));
    }
    std::filesystem::rename(dir_.File("Work.VMF"), dir_.File("Renamed.VMF"));
    auto root = Open();
    // This alias lies in no folder of the store; its text is all that leads to the target.
    TVMNote alias(nullptr);
    alias.SetText(text);
    TAliasResolver resolver(*root);
    EXPECT_EQ(resolver.Target(alias), Item(*root, Work + "/" + Projects));
}

}  // namespace
