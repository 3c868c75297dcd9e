#include <QKeyEvent>

#include <string>
#include <vector>

#include "platform/EListError.h"
#include "tests/VMTree/TTreeViewFixture.h"
#include "toolkit/EInvalidOperation.h"

namespace {

using TItems = std::vector<TVMNote*>;

class TVMTreeViewRowsTest : public TTreeViewFixture {
protected:
    /// The rows of a root that holds `folders` and `notes` after the view is bound: the root,
    /// the folders, the four special folders, the notes.
    TItems RootRows(const TItems& folders, const TItems& notes) {
        TItems rows{root.get()};
        rows.insert(rows.end(), folders.begin(), folders.end());
        rows.insert(rows.end(),
                    {root->SearchResult(), root->Printer(), root->Clipboard(), root->Trash()});
        rows.insert(rows.end(), notes.begin(), notes.end());
        return rows;
    }

    // Half way down the row and right of the triangle and icon of a top-level row, so the click
    // lands clear of both.
    QPoint InRow(int row) {
        const TRect r = RowRect(row);
        return QPoint(60, r.Top + r.Height() / 2);
    }
    void ClickRow(int row) { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, InRow(row)); }

    /// Records the rows OnChoice was raised with.
    void RecordChoices() {
        view.OnChoice = [this](QObject* sender, int item) {
            // The handler must name the view itself as the sender, which is checked at each
            // choice.
            EXPECT_EQ(sender, &view);
            choices.push_back(item);
        };
    }
    // The row numbers in the order of the choices; it stays empty when no choice was raised.
    std::vector<int> choices;
};

TEST_F(TVMTreeViewRowsTest, ANewViewIsUnboundWithItsDefaults) {
    TVMTreeView fresh;
    EXPECT_EQ(fresh.Store(), nullptr);
    EXPECT_TRUE(fresh.Rows().empty());
    EXPECT_EQ(fresh.Images(), nullptr);
    EXPECT_EQ(fresh.LevelMargin(), 20);
    EXPECT_TRUE(fresh.BoldFolder());
    EXPECT_EQ(fresh.ColorLine(), clWhite);
    EXPECT_EQ(fresh.ColorItem(), 0x800000u);
    EXPECT_FALSE(fresh.Italic());
    EXPECT_EQ(fresh.TriangleType(), ttFar);
    EXPECT_TRUE(fresh.OffScreen());
    EXPECT_FALSE(fresh.OffFillRect());
    for (int index = 0; index < TVMTreePictures::Count; ++index) {
        EXPECT_TRUE(fresh.Image(index).Empty()) << index;
    }
    EXPECT_THROW(fresh.Image(15), EListError);
    EXPECT_THROW(fresh.SetImage(-1, TBitmap()), EListError);

    // Rebuilding an unbound view has nothing to show and builds nothing.
    fresh.Rebuild();
    EXPECT_EQ(fresh.Images(), nullptr);
    EXPECT_EQ(fresh.Count(), 0);
}

TEST_F(TVMTreeViewRowsTest, BindingShowsTheRootAndItsChildrenSortedByText) {
    TVMFolder* b = AddFolder(root.get(), "b folder");
    TVMFolder* a = AddFolder(root.get(), "A folder");
    AddNote(a, "inside");
    TVMNote* c = AddNote(root.get(), "c");
    TVMNote* n = AddNote(root.get(), "a");
    TVMNote* big = AddNote(root.get(), "B");

    view.SetStore(root.get());
    EXPECT_EQ(view.Store(), root.get());
    EXPECT_EQ(view.Rows(), RootRows({a, b}, {n, big, c}));
    EXPECT_EQ(view.Count(), 10);
    EXPECT_EQ(view.ItemIndex(), 0);
    EXPECT_EQ(view.TopIndex(), 0);
    EXPECT_EQ(view.SelectedItem(), root.get());
    ASSERT_NE(view.Images(), nullptr);
    EXPECT_EQ(view.Images()->Count(), 15);
    EXPECT_EQ(view.Images()->BlendColor(), Item);
    EXPECT_EQ(view.Images()->BkColor(), Color);
    EXPECT_FALSE(view.IsExpanded(RowOf(a)));
}

TEST_F(TVMTreeViewRowsTest, BindingTheSameRootAgainKeepsTheRowsAndTheSelection) {
    TVMFolder* f = AddFolder(root.get(), "f");
    AddNote(f, "x");
    view.SetStore(root.get());
    view.Expand(1);
    view.SetItemIndex(2);
    const TItems rows = view.Rows();

    view.SetStore(root.get());
    EXPECT_EQ(view.Rows(), rows);
    EXPECT_EQ(view.ItemIndex(), 2);

    // Null is no root: the binding stays as it was.
    EXPECT_THROW(view.SetStore(nullptr), EInvalidOperation);
    EXPECT_EQ(view.Store(), root.get());
    EXPECT_EQ(view.Rows(), rows);
}

TEST_F(TVMTreeViewRowsTest, ANewOrderShowsOnlyWhenTheFolderIsListedAgain) {
    TVMFolder* f = AddFolder(root.get(), "f");
    TVMNote* first = AddNote(f, "a");
    TVMNote* second = AddNote(f, "b");
    view.SetStore(root.get());
    view.Expand(1);
    ASSERT_EQ(view.ItemAt(2), first);

    first->SetText("c");
    view.viewport()->repaint();
    EXPECT_EQ(view.ItemAt(2), first);
    EXPECT_EQ(view.ItemAt(3), second);

    view.Collapse(1);
    view.Expand(1);
    EXPECT_EQ(view.ItemAt(2), second);
    EXPECT_EQ(view.ItemAt(3), first);

    // Rebuilding sorts again and collapses everything.
    view.Rebuild();
    EXPECT_EQ(view.Rows(), RootRows({f}, {}));
    EXPECT_EQ(view.ItemIndex(), 0);
}

// The working window's search result lists its hits in the order they were found; every
// other folder is sorted as it is listed, whether it is expanded or listed anew.
TEST_F(TVMTreeViewRowsTest, AFolderKeptInOrderIsListedAsItHoldsItsItems) {
    TVMFolder* result = root->SearchResult();
    TVMNote* z = AddNote(result, "z");
    TVMNote* a = AddNote(result, "a");
    TVMFolder* f = AddFolder(root.get(), "f");
    TVMNote* y = AddNote(f, "y");
    TVMNote* b = AddNote(f, "b");
    view.SetKeptInOrder(result);
    view.SetStore(root.get());
    view.Expand(RowOf(result));
    EXPECT_EQ(view.ItemAt(RowOf(result) + 1), z);
    EXPECT_EQ(view.ItemAt(RowOf(result) + 2), a);
    view.Expand(RowOf(f));
    view.Refresh(a);
    EXPECT_EQ(view.ItemAt(RowOf(f) + 1), b);
    EXPECT_EQ(view.ItemAt(RowOf(f) + 2), y);
    EXPECT_EQ(view.ItemAt(RowOf(result) + 1), z);
    EXPECT_EQ(view.SelectedItem(), a);

    view.SetKeptInOrder(nullptr);
    view.Refresh();
    EXPECT_EQ(view.ItemAt(RowOf(result) + 1), a);
}

TEST_F(TVMTreeViewRowsTest, RowsOutsideTheListAreIndexErrors) {
    view.SetStore(root.get());
    ASSERT_EQ(view.Count(), 5);
    for (const int row : {-1, 5}) {
        try {
            view.ItemAt(row);
            ADD_FAILURE() << "row " << row;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(row) + ")");
        }
    }
    EXPECT_THROW(view.Expand(5), EListError);
    EXPECT_THROW(view.Collapse(-1), EListError);

    view.SetItemIndex(-1);
    EXPECT_THROW(view.SelectedItem(), EListError);
    TBitmap target(16, 16);
    EXPECT_THROW(view.DrawSelectedIcon(0, 0, target.Canvas(), dsNormal), EListError);
    EXPECT_EQ(view.Count(), 5);
}

TEST_F(TVMTreeViewRowsTest, ChoicesOnTheRootOnANoteOrOnNoRowChangeNothing) {
    TVMFolder* f = AddFolder(root.get(), "f");
    AddNote(f, "inside");
    AddNote(root.get(), "note");
    view.SetStore(root.get());
    RecordChoices();
    const TItems rows = view.Rows();
    const int note = 6;
    ASSERT_EQ(dynamic_cast<TVMFolder*>(view.ItemAt(note)), nullptr);

    ClickRow(0);
    ClickRow(note);
    ASSERT_EQ(view.ItemIndex(), note);
    view.SetItemIndex(-1);
    view.setFocus();
    QTest::keyClick(view.viewport(), Qt::Key_Return);
    EXPECT_EQ(view.Rows(), rows);
    EXPECT_EQ(view.Count(), 7);
    EXPECT_TRUE(choices.empty());
}

TEST_F(TVMTreeViewRowsTest, AChoiceOnAFolderExpandsOrCollapsesItBeforeOnChoice) {
    TVMFolder* f = AddFolder(root.get(), "f");
    TVMFolder* empty = AddFolder(root.get(), "g empty");
    TVMNote* x = AddNote(f, "x");
    TVMFolder* sub = AddFolder(f, "sub");
    view.SetStore(root.get());
    int countSeen = 0;
    view.OnChoice = [&](QObject*, int item) {
        choices.push_back(item);
        countSeen = view.Count();
    };

    ClickRow(1);
    EXPECT_EQ(view.Rows(), RootRows({f, sub, x, empty}, {}));
    EXPECT_TRUE(view.IsExpanded(1));
    EXPECT_EQ(countSeen, 9);

    // An empty folder changes no rows but is still a choice.
    ClickRow(4);
    EXPECT_EQ(view.Count(), 9);
    EXPECT_EQ(countSeen, 9);

    view.SetItemIndex(1);
    view.setFocus();
    QTest::keyClick(view.viewport(), Qt::Key_Return);
    EXPECT_EQ(view.Rows(), RootRows({f, empty}, {}));
    EXPECT_EQ(view.ItemIndex(), 1);
    EXPECT_EQ(countSeen, 7);
    EXPECT_EQ(choices, (std::vector<int>{1, 4, 1}));
}

TEST_F(TVMTreeViewRowsTest, AChoiceOnACollapsedFolderInTheLastRowExpandsIt) {
    TVMNote* thrown = AddNote(root->Trash(), "thrown away");
    view.SetStore(root.get());
    const int last = view.Count() - 1;
    ASSERT_EQ(view.ItemAt(last), root->Trash());
    RecordChoices();

    ClickRow(last);
    EXPECT_EQ(view.Count(), last + 2);
    EXPECT_EQ(view.ItemAt(last + 1), thrown);
    EXPECT_EQ(choices, (std::vector<int>{last}));
    // Collapsing the last folder again takes the list back; a note in the last row has nothing
    // to collapse.
    view.Collapse(last);
    EXPECT_EQ(view.Count(), last + 1);
    view.Collapse(last);
    EXPECT_EQ(view.Count(), last + 1);
}

TEST_F(TVMTreeViewRowsTest, CollapsingRemovesTheWholeSubtreeWhereverItsRowsAre) {
    TVMFolder* f = AddFolder(root.get(), "f");
    TVMFolder* sub = AddFolder(f, "sub");
    TVMNote* x = AddNote(f, "x");
    TVMNote* deep = AddNote(sub, "deep");
    TVMFolder* g = AddFolder(root.get(), "g");
    TVMNote* moved = AddNote(g, "moved");
    view.SetStore(root.get());
    view.Expand(1);
    view.Expand(2);
    ASSERT_EQ(view.Rows(), RootRows({f, sub, deep, x, g}, {}));

    view.SetItemIndex(1);
    view.SetTopIndex(0);
    view.Collapse(1);
    EXPECT_EQ(view.Rows(), RootRows({f, g}, {}));
    EXPECT_EQ(view.ItemIndex(), 1);
    EXPECT_EQ(view.TopIndex(), 0);

    // Expanding again shows only the direct children, all collapsed.
    view.Expand(1);
    EXPECT_EQ(view.Rows(), RootRows({f, sub, x, g}, {}));
    EXPECT_FALSE(view.IsExpanded(2));

    // A row further down whose item has since moved into the folder goes as well.
    view.Expand(4);
    ASSERT_EQ(view.ItemAt(5), moved);
    moved->SetParent(f);
    view.Collapse(1);
    EXPECT_EQ(view.Rows(), RootRows({f, g}, {}));
}

TEST_F(TVMTreeViewRowsTest, ExpandingAndCollapsingSomethingElseChangesNothing) {
    TVMFolder* f = AddFolder(root.get(), "f");
    AddNote(f, "x");
    AddFolder(root.get(), "g empty");
    AddNote(root.get(), "note");
    view.SetStore(root.get());
    const TItems rows = view.Rows();

    for (const int row : {1, 2, 7}) {
        view.Collapse(row);  // a collapsed folder, an empty folder, a note
    }
    view.Expand(2);
    view.Expand(7);
    EXPECT_EQ(view.Rows(), rows);
    EXPECT_EQ(view.Count(), static_cast<int>(rows.size()));
}

TEST_F(TVMTreeViewRowsTest, ExpandingScrollsTheNewRowsIntoViewButNeverUp) {
    struct TCase {
        int Children;
        int Top;  // after the expansion
    };
    // 351 pixels hold 18 rows of 19; the folder is selected on row 15 with the top row 0. With
    // 18 children the last child is the last visible row, so the folder itself, still selected,
    // scrolls out of view above.
    const TCase cases[] = {{5, 3}, {2, 0}, {18, 16}};
    view.SetBorderStyle(bsSingle);
    view.resize(250, 351);
    std::vector<TVMFolder*> folders;
    for (int i = 1; i <= 15; ++i) {
        folders.push_back(AddFolder(root.get(), "F" + std::to_string(100 + i)));
    }
    view.SetStore(root.get());
    ASSERT_EQ(view.ItemAt(15), folders.back());
    for (const TCase& c : cases) {
        // The rows refer to the items, so the old children leave the rows before they go.
        view.Collapse(15);
        folders.back()->Clear();
        for (int i = 0; i < c.Children; ++i) {
            AddNote(folders.back(), "n" + std::to_string(i));
        }
        view.SetTopIndex(0);
        view.SetItemIndex(15);
        ASSERT_EQ(view.TopIndex(), 0);

        view.Expand(15);
        EXPECT_EQ(view.TopIndex(), c.Top) << c.Children;
        EXPECT_EQ(view.ItemIndex(), 15) << c.Children;
        EXPECT_EQ(view.Count(), 20 + c.Children) << c.Children;
    }
}

}  // namespace
