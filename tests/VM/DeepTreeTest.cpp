// Trees built through the store's calls can be nested far deeper than a store file may hold.
// Every walk over such a tree must end without running out of call stack.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VM/TVMFolder.h"
#include "VM/TVMTrashFolder.h"
#include "platform/DateTime.h"
#include "platform/TMemoryStream.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

namespace {

// Deep enough that one call frame per level overflows the call stack of the main thread,
// also in builds without the sanitizers.
constexpr int Depth = 200'000;

// A chain of `depth` folders under `parent`, the first returned, whose flags are all clear. A
// write of the whole chain would be refused, so each folder is written while it still holds
// only its one new sub-folder.
TVMFolder* AddCleanChain(TVMFolder* parent, int depth) {
    TVMFolder* top = parent->NewFolder();
    TVMFolder* folder = top;
    for (int level = 2; level <= depth; ++level) {
        TVMFolder* sub = folder->NewFolder();
        TMemoryStream sink;
        folder->SaveToStream(sink);
        folder = sub;
    }
    return top;
}

TVMFolder* Deepest(TVMFolder* folder) {
    while (folder->FolderCount() > 0) {
        folder = folder->Folders(0);
    }
    return folder;
}

// A folder that notes, when it goes, its title and how many sub-folders it still holds.
class TLoggedFolder : public TVMFolder {
public:
    TLoggedFolder(TVMFolder* parent, std::string title, std::vector<std::string>& log)
        : TVMFolder(parent), log_(log) {
        SetText(title);
    }
    ~TLoggedFolder() override {
        log_.push_back(std::string(Title()) + "/" + std::to_string(FolderCount()));
    }

private:
    std::vector<std::string>& log_;
};

}  // namespace

TEST(DeepTreeTest, TheCountAndTheModifiedTestWalkTheWholeChain) {
    TVMFolder root;
    TVMFolder* top = AddCleanChain(&root, Depth);
    EXPECT_EQ(top->TotalCount(), Depth - 1);
    EXPECT_FALSE(top->IsModified());
    Deepest(top)->SetText("changed at the bottom");
    EXPECT_TRUE(top->IsModified());
}

TEST(DeepTreeTest, ACopyOfTheChainIsAsDeepAsTheChain) {
    TVMFolder root;
    TVMFolder* chain = AddChain(&root, Depth);
    AddNote(chain, "at the bottom");
    TVMFolder* top = root.Folders(0);
    TVMFolder* copy = root.NewFolder();
    top->AssignToFolder(copy);
    EXPECT_EQ(copy->TotalCount(), top->TotalCount());
    const TVMFolder* copied = Deepest(copy);
    EXPECT_EQ(copied->Level(), Depth);
    EXPECT_EQ(copied->Title(), "L" + std::to_string(Depth));
    EXPECT_EQ(NoteTexts(*copied), std::vector<std::string>{"at the bottom"});
}

TEST(DeepTreeTest, DeletingTheChainOrPartOfItEnds) {
    TVMFolder root;
    TVMFolder* bottom = AddChain(&root, Depth);
    AddNote(bottom, "n");
    TVMFolder* middle = bottom;
    for (int i = 0; i < Depth / 2; ++i) {
        middle = middle->Parent();
    }
    TVMFolder* above = middle->Parent();
    delete middle;
    EXPECT_EQ(above->FolderCount(), 0);
    EXPECT_EQ(root.TotalCount(), Depth / 2 - 1);
    root.Clear();
    EXPECT_EQ(root.FolderCount(), 0);
}

// Deleting a folder deletes its content depth first: the notes, then the sub-folders from the
// last, each with everything in it. A folder's own destructor runs while it still holds its
// content, which is what lets the trash write itself when it goes.
TEST(DeepTreeTest, DeletionGoesDepthFirstFromTheLastAndEachFolderStillHoldsItsContent) {
    std::vector<std::string> log;
    auto* top = new TLoggedFolder(nullptr, "top", log);
    auto* a = new TLoggedFolder(top, "a", log);
    new TLoggedFolder(a, "a1", log);
    auto* a2 = new TLoggedFolder(a, "a2", log);
    new TLoggedFolder(a2, "a2x", log);
    auto* b = new TLoggedFolder(top, "b", log);
    new TLoggedFolder(b, "b1", log);
    delete top;
    EXPECT_EQ(log,
              (std::vector<std::string>{"top/2", "b/1", "b1/0", "a/2", "a2/1", "a2x/0", "a1/0"}));
}

TEST(DeepTreeTest, ThePurgeWalksTheChainUnderTheTrash) {
    TTempDir dir;
    TStoreSettingsScope settings{dir.Path().string()};
    TVMFolder root;
    auto trash = std::make_unique<TVMTrashFolder>(&root);
    const TDateTime cutoff = 40000;
    TVMFolder* bottom = AddChain(trash.get(), Depth);
    for (TVMFolder* f = bottom; f != trash.get(); f = f->Parent()) {
        f->SetStamp(cutoff + 1);
    }
    AddNote(bottom, "old", cutoff - 1);
    AddNote(bottom, "new", cutoff + 1);

    trash->PurgeBefore(cutoff);
    EXPECT_EQ(NoteTexts(*bottom), std::vector<std::string>{"new"});
    EXPECT_EQ(trash->TotalCount(), Depth + 1);

    trash->PurgeBefore(cutoff + 2);
    EXPECT_EQ(trash->TotalCount(), 0);
    trash->Clear();
}
