// What a screen reader finds in a tree view: a tree of rows that tell their level and whether
// they are open, a table it can select rows in, and the events that tell it that a folder
// opened or closed and which rows came and went.

#include <QAccessible>
#include <QKeyEvent>

#include "tests/VMTree/TTreeViewFixture.h"
#include "tests/support/TAccessibleEventRecorder.h"

namespace {

using TEvent = TAccessibleEventRecorder::TEvent;

class TVMTreeViewAccessibleTest : public TTreeViewFixture {
protected:
    /// A root with "Work" holding "Plans" (with one note) and two notes.
    void SetUp() override {
        // The base comes first; the store is handed to the view last, when its tree is complete.
        TTreeViewFixture::SetUp();
        work = AddFolder(root.get(), "Work");
        plans = AddFolder(work, "Plans");
        AddNote(plans, "May");
        AddNote(work, "Call Anna");
        AddNote(work, "Report");
        view.SetStore(root.get());
    }

    // Asked for anew on each call, so a test sees the rows as they are at that moment.
    QAccessibleInterface* Tree() { return QAccessible::queryAccessibleInterface(&view); }
    // The row must exist: the child is used without a check for null.
    QString Name(int row) { return Tree()->child(row)->text(QAccessible::Name); }
    // Presses Return on the row, which opens a closed folder and closes an open one. sendEvent
    // delivers the key before it returns, so the effects can be checked right after the call.
    void Choose(int row) {
        view.SetItemIndex(row);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(&view, &enter);
    }
    static std::vector<QString> Names(const std::vector<TEvent>& events) {
        std::vector<QString> names;
        for (const TEvent& event : events) {
            names.push_back(event.Name);
        }
        return names;
    }

    TVMFolder* work = nullptr;
    TVMFolder* plans = nullptr;
};

TEST_F(TVMTreeViewAccessibleTest, IsATreeWhoseRowsTellTheirLevel) {
    QAccessibleInterface* tree = Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Tree);
    const int workRow = RowOf(work);
    // Work has to be open before RowOf(plans) is called, because Plans has no row until then and
    // RowOf fails the test for an item without one.
    view.Expand(workRow);
    view.Expand(RowOf(plans));
    struct TCase {
        const TVMNote* Item;
        const char* Description;
    };
    // Levels count from 1 at the root. May lies in root, Work, Plans and so has level 4, while
    // Call Anna, directly in Work, has level 3.
    const TCase cases[] = {
        {root.get(), "уровень 1"},      {work, "уровень 2"},           {plans, "уровень 3"},
        {plans->Notes(0), "уровень 4"}, {work->Notes(0), "уровень 3"}, {root->Trash(), "уровень 2"},
    };
    // Rows are looked up here, after both folders are open, since opening a folder shifts the rows
    // below it.
    for (const TCase& c : cases) {
        QAccessibleInterface* row = tree->child(RowOf(c.Item));
        ASSERT_NE(row, nullptr) << c.Description;
        EXPECT_EQ(row->role(), QAccessible::TreeItem);
        EXPECT_EQ(row->text(QAccessible::Description), QString::fromUtf8(c.Description))
            << c.Item->Title();
    }
}

TEST_F(TVMTreeViewAccessibleTest, IsATableThatSelectsRowsAsAClickDoes) {
    std::vector<int> clicks;
    // Notes the selected row at the time of the click, which shows that the selection has already
    // moved when the handler runs.
    view.OnClick = [&](QObject*) { clicks.push_back(view.ItemIndex()); };
    QAccessibleTableInterface* table = Tree()->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), view.Count());
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->selectedRows(), QList<int>{0});
    EXPECT_EQ(table->selectedRowCount(), 1);
    ASSERT_EQ(table->selectedCells().size(), 1);
    EXPECT_EQ(table->selectedCells().front(), Tree()->child(0));

    const int workRow = RowOf(work);
    EXPECT_TRUE(table->selectRow(workRow));
    EXPECT_EQ(view.ItemIndex(), workRow);
    // Exactly one click, and with the new row.
    EXPECT_EQ(clicks, std::vector<int>{workRow});
    EXPECT_TRUE(table->isRowSelected(workRow));
    EXPECT_FALSE(table->isRowSelected(0));
    QAccessibleInterface* cell = table->cellAt(workRow, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, Tree()->child(workRow));
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), workRow);
    EXPECT_TRUE(cell->tableCellInterface()->isSelected());
    EXPECT_EQ(cell->tableCellInterface()->table(), Tree());
    // A single selection cannot be emptied, nor a row past the last one selected.
    EXPECT_FALSE(table->unselectRow(workRow));
    // Rows count from 0, so Count() is the first number past the end.
    EXPECT_FALSE(table->selectRow(view.Count()));
    // The table has a single column, 0.
    EXPECT_EQ(table->cellAt(workRow, 1), nullptr);
    // The refused calls above have left the selection where it was.
    EXPECT_EQ(view.ItemIndex(), workRow);
}

TEST_F(TVMTreeViewAccessibleTest, OpeningAFolderAnnouncesItsStateItsNameAndItsNewRows) {
    const int workRow = RowOf(work);
    // The objects and the name are fetched while Work is still closed, to be compared with what
    // stands there after the opening.
    QAccessibleInterface* workBefore = Tree()->child(workRow);
    QAccessibleInterface* below = Tree()->child(workRow + 1);
    const QString belowName = below->text(QAccessible::Name);
    // Compared by ids: a new object may take the memory of the one it replaces.
    const QAccessible::Id belowId = QAccessible::uniqueId(below);
    // Created after the lookups and just before the key press, so that the events checked below
    // are those of the opening.
    TAccessibleEventRecorder recorder;
    Choose(workRow);

    const std::vector<TEvent> states = recorder.Of(QAccessible::StateChanged);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].Child, workRow);
    // Changed tells which flags changed, not their new values. Opening sets one and clears the
    // other, so both are true here; the new state itself is checked on the row further down.
    EXPECT_TRUE(states[0].Changed.expanded);
    EXPECT_TRUE(states[0].Changed.collapsed);
    // The number in the name counts the whole subtree: Plans, May, Call Anna and Report make 4,
    // though only three rows appear.
    EXPECT_EQ(Names(recorder.Of(QAccessible::NameChanged)),
              std::vector<QString>{QString::fromUtf8("Work, 4, открыта")});
    const std::vector<TEvent> model = recorder.Of(QAccessible::TableModelChanged);
    ASSERT_EQ(model.size(), 1u);
    EXPECT_EQ(model[0].ModelChange, QAccessibleTableModelChangeEvent::RowsInserted);
    EXPECT_EQ(model[0].FirstRow, workRow + 1);
    // Plans is still closed, so May gets no row: the new rows are Plans, Call Anna and Report,
    // workRow + 1 to workRow + 3.
    EXPECT_EQ(model[0].LastRow, workRow + 3);
    EXPECT_EQ(
        Names(recorder.Of(QAccessible::ObjectCreated)),
        (std::vector<QString>{QString::fromUtf8("Plans, 1, закрыта"), "Call Anna", "Report"}));

    // The folder's row stays the object the reader holds; the rows that moved down are new
    // objects, so that none stands for another row than it did.
    EXPECT_EQ(Tree()->child(workRow), workBefore);
    EXPECT_TRUE(Tree()->child(workRow)->state().expanded);
    // Three rows were inserted, so the row that was at workRow + 1 is now at workRow + 4.
    EXPECT_EQ(Name(workRow + 4), belowName);
    EXPECT_NE(QAccessible::uniqueId(Tree()->child(workRow + 4)), belowId);
    EXPECT_EQ(Name(workRow + 1), QString::fromUtf8("Plans, 1, закрыта"));
}

TEST_F(TVMTreeViewAccessibleTest, ClosingAFolderAnnouncesTheRowsThatGoAndThenItsState) {
    const int workRow = RowOf(work);
    // Both folders are opened before the recorder exists, which keeps their own events out of the
    // lists below.
    view.Expand(workRow);
    view.Expand(RowOf(plans));
    TAccessibleEventRecorder recorder;
    Choose(workRow);

    // The rows that go are named while they are still there: the whole subtree.
    EXPECT_EQ(Names(recorder.Of(QAccessible::ObjectDestroyed)),
              (std::vector<QString>{QString::fromUtf8("Plans, 1, открыта"), "May", "Call Anna",
                                    "Report"}));
    const std::vector<TEvent> model = recorder.Of(QAccessible::TableModelChanged);
    ASSERT_EQ(model.size(), 1u);
    EXPECT_EQ(model[0].ModelChange, QAccessibleTableModelChangeEvent::RowsRemoved);
    EXPECT_EQ(model[0].FirstRow, workRow + 1);
    // With Plans open, May has a row too, so four rows go where the opening of Work alone brought
    // three.
    EXPECT_EQ(model[0].LastRow, workRow + 4);
    EXPECT_EQ(Names(recorder.Of(QAccessible::NameChanged)),
              std::vector<QString>{QString::fromUtf8("Work, 4, закрыта")});
    // One event for Work only; Plans, which goes while open, announces no change of state of its
    // own.
    ASSERT_EQ(recorder.Of(QAccessible::StateChanged).size(), 1u);
    EXPECT_TRUE(Tree()->child(workRow)->state().collapsed);
    // The reader's row count and the view's must agree again once the rows are gone.
    EXPECT_EQ(Tree()->childCount(), view.Count());
}

TEST_F(TVMTreeViewAccessibleTest, AHiddenViewShowsNoRowsAndAnnouncesNothing) {
    view.hide();
    QAccessibleInterface* tree = Tree();
    EXPECT_EQ(tree->childCount(), 0);
    // Not even the root's row can be reached while the view is hidden.
    EXPECT_EQ(tree->child(0), nullptr);
    EXPECT_TRUE(tree->state().invisible);
    EXPECT_EQ(tree->tableInterface()->selectedRowCount(), 0);
    {
        TAccessibleEventRecorder recorder;
        // The view still has its rows while hidden, so RowOf finds Work and the folder can be
        // opened; it is the announcement that must not come.
        view.Expand(RowOf(work));
        EXPECT_TRUE(recorder.Events().empty());
    }
    view.show();
    // The interface fetched while the view was hidden stays in use, and it now offers as many rows
    // as the view has after the silent opening.
    EXPECT_EQ(tree->childCount(), view.Count());
    EXPECT_FALSE(tree->child(0)->state().invisible);
}

}  // namespace
