/*
 * Plays mouse clicks, drags and key presses into the list box and checks which handlers it calls
 * and in what order. SetUp points the mouse, click and choice handlers at one shared log of
 * strings, so an expected log states the events and their sequence together. Clearing the log
 * between steps limits a comparison to the latest step. The selection is read separately from
 * ItemIndex, because it can change without leaving an entry. Drag tests add handlers of their own
 * next to the shared ones.
 */
#include "listbox/TCustomSimpleListBox.h"
#include "platform/Exception.h"
#include "tests/listbox/TListBoxFixture.h"

namespace {

// Records the events of a list box in the order they arrive.
class TCustomSimpleListBoxInputTest : public TListBoxFixture {
protected:
    void SetUp() override {
        TListBoxFixture::SetUp();
        list.OnMouseDown = [this](QObject*, TMouseButton, TShiftState, int, int) {
            log.push_back("down");
        };
        list.OnMouseUp = [this](QObject*, TMouseButton, TShiftState, int, int) {
            log.push_back("up");
        };
        list.OnClick = [this](QObject*) { log.push_back("click"); };
        list.OnDblClick = [this](QObject*) { log.push_back("dblclick"); };
        // The row number goes into the entry, so an expected log also tells which row was chosen,
        // including "choice -1" when no row is selected.
        list.OnChoice = [this](QObject* sender, int item) {
            EXPECT_EQ(sender, &list);
            log.push_back("choice " + std::to_string(item));
        };
    }

    std::vector<std::string> log;
};

using TLog = std::vector<std::string>;

TEST_F(TCustomSimpleListBoxInputTest, AClickSelectsTheRowAndChoosesItAfterTheRelease) {
    list.ResetRows(5, 0, 0);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, InRow(2));
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(log, (TLog{"down", "click", "up", "choice 2"}));

    // A click on the row that is selected already reports it again and chooses it again.
    log.clear();
    QTest::mouseClick(Client(), Qt::LeftButton, {}, InRow(2));
    EXPECT_EQ(log, (TLog{"down", "click", "up", "choice 2"}));

    // For the double click event OnDblClick comes before OnMouseDown, and neither a click nor a
    // choice follows from it.
    log.clear();
    QTest::mouseDClick(Client(), Qt::LeftButton, {}, InRow(2));
    EXPECT_EQ(log, (TLog{"dblclick", "down"}));
}

TEST_F(TCustomSimpleListBoxInputTest, AReleaseAwayFromTheSelectedRowChoosesNothing) {
    struct TCase {
        const char* Name;
        QPoint Press;
        QPoint Release;
        int Selected;
        TLog Log;
    };
    // Three rows of 16 pixels fill y 0 to 47, so y 70 lies below the last row but still inside the
    // client area. The point outside keeps the height of row 1, so that only its x misses the row.
    list.ResetRows(3, 0, 0);
    const QPoint belowLast(10, 70);
    const QPoint outside(Client()->width() + 5, InRow(1).y());
    const TCase cases[] = {
        {"pressed below the last row, released on another", belowLast, InRow(2), 0, {"down", "up"}},
        {"released below the last row", InRow(1), belowLast, 1, {"down", "click", "up"}},
        {"released outside the client area", InRow(1), outside, 1, {"down", "click", "up"}},
    };
    for (const TCase& c : cases) {
        // Selecting row 0 again undoes the previous case, and it comes before the clear so that
        // the log holds nothing but the gesture. In the first case the press hits no row, so row 0
        // stays selected although the release is over row 2. In the other two the press selects
        // row 1, which is reported as a click, but the release misses that row and no choice
        // follows.
        list.SetItemIndex(0);
        log.clear();
        QTest::mousePress(Client(), Qt::LeftButton, {}, c.Press);
        QTest::mouseMove(Client(), c.Release);
        QTest::mouseRelease(Client(), Qt::LeftButton, {}, c.Release);
        EXPECT_EQ(list.ItemIndex(), c.Selected) << c.Name;
        EXPECT_EQ(log, c.Log) << c.Name;
    }
}

TEST_F(TCustomSimpleListBoxInputTest, OnClickComesOnlyFromTheUsersSelection) {
    // These calls move the selection from 0 to 2, then to 3, and SetCount puts it back on row 0,
    // all without an OnClick.
    list.ResetRows(5, 0, 0);
    list.SetItemIndex(2);
    list.ResetRows(5, 0, 3);
    list.SetCount(4);
    EXPECT_TRUE(log.empty());

    // Down starts from row 0, where SetCount left the selection, and so ends on row 1.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(log, (TLog{"click"}));

    // The selection follows the pointer while the button is held; the click comes once, with
    // the release.
    log.clear();
    QTest::mousePress(Client(), Qt::LeftButton, {}, InRow(0));
    QTest::mouseMove(Client(), InRow(2));
    EXPECT_EQ(list.ItemIndex(), 2);
    QTest::mouseMove(Client(), InRow(3));
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, InRow(3));
    EXPECT_EQ(log, (TLog{"down", "click", "up", "choice 3"}));
}

TEST_F(TCustomSimpleListBoxInputTest, KeysMoveTheSelectionAndScrollItIntoView) {
    struct TCase {
        int Start;
        Qt::Key Key;
        int Selected;
        int Top;
    };
    // 5 whole rows show at a time.
    const TCase cases[] = {
        {0, Qt::Key_Down, 1, 0},     {0, Qt::Key_Up, 0, 0},      {-1, Qt::Key_Down, 1, 0},
        {3, Qt::Key_End, 19, 15},    {19, Qt::Key_Home, 0, 0},   {0, Qt::Key_PageDown, 4, 0},
        {4, Qt::Key_PageDown, 8, 4}, {10, Qt::Key_PageUp, 6, 6},
    };
    // A page step lands on the far end of the visible rows: from 0 it goes to 4 without scrolling,
    // and from 4 to 8, which makes 4 the top row. Starting at 10 puts rows 6 to 10 in view, so
    // PageUp goes to 6. End selects row 19 with 20 - 5 = 15 on top. With no selection, Down still
    // counts from row 0 and gives 1.
    for (const TCase& c : cases) {
        // Selecting through ItemIndex scrolls the starting row into view.
        list.ResetRows(20, 0, -1);
        list.SetItemIndex(c.Start);
        QTest::keyClick(&list, c.Key);
        EXPECT_EQ(list.ItemIndex(), c.Selected) << c.Start << " key " << c.Key;
        EXPECT_EQ(list.TopIndex(), c.Top) << c.Start << " key " << c.Key;
    }

    // A key that OnKeyDown takes away does not reach the list.
    list.ResetRows(20, 0, 0);
    list.OnKeyDown = [](QObject*, int& key, TShiftState) { key = 0; };
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 0);
}

TEST_F(TCustomSimpleListBoxInputTest, EnterChoosesTheSelectedRowAndReachesOnKeyPressAsZero) {
    struct TCase {
        int Count;
        int Index;
        TLog Log;
        QChar Seen;
    };
    const TCase cases[] = {
        {0, 0, {}, QChar(13)},
        {4, 2, {"choice 2"}, QChar(0)},
        {4, -1, {"choice -1"}, QChar(0)},
    };
    for (const TCase& c : cases) {
        list.ResetRows(c.Count, 0, c.Index);
        log.clear();
        // The starting value is neither 13 nor 0, so a case also fails when OnKeyPress is not
        // called at all. Only the empty list lets Enter through as 13; with rows present the key
        // becomes 0, even when the choice is -1.
        QChar seen('x');
        list.OnKeyPress = [&seen](QObject*, QChar& key) { seen = key; };
        QTest::keyClick(&list, Qt::Key_Return);
        EXPECT_EQ(log, c.Log) << c.Count << ", " << c.Index;
        EXPECT_EQ(seen, c.Seen) << c.Count << ", " << c.Index;
    }
}

TEST_F(TCustomSimpleListBoxInputTest, AnAutomaticDragStartsOnlyAfterThePointerMoves) {
    list.ResetRows(5, 0, 0);
    list.SetDragMode(dmAutomatic);
    TLog drag;
    list.OnStartDrag = [&](QObject*) { drag.push_back("start"); };
    // Only y 32 and below is accepted, which is row 2 onwards with rows of 16 pixels and row 0 on
    // top. The drop over row 3 is therefore accepted.
    list.OnDragOver = [&](QObject*, QObject* source, int, int y, TDragState state, bool& accept) {
        EXPECT_EQ(source, &list);
        drag.push_back("over " + std::to_string(int(state)));
        accept = y >= 32;
    };
    list.OnDragDrop = [&](QObject*, QObject*, int, int y) {
        drag.push_back("drop " + std::to_string(y / 16));
    };
    list.OnEndDrag = [&](QObject*, QObject* target, int, int) {
        drag.push_back(target == &list ? "end on list" : "end");
    };

    QTest::mousePress(Client(), Qt::LeftButton, {}, InRow(1));
    EXPECT_TRUE(list.Dragging());
    // The drag took the pointer, so the press ended there and then, as a release would.
    EXPECT_EQ(log, (TLog{"down", "click", "up", "choice 1"}));
    // Moving 3 pixels within row 1 brings OnStartDrag but no OnDragOver yet; the longer move to
    // row 3 brings the first one.
    QTest::mouseMove(Client(), InRow(1) + QPoint(3, 0));
    EXPECT_EQ(drag, (TLog{"start"}));
    QTest::mouseMove(Client(), InRow(3));
    EXPECT_EQ(drag, (TLog{"start", "over 0"}));
    log.clear();
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, InRow(3));
    // The release asks OnDragOver once more before it drops, and OnEndDrag comes last with the
    // list as its target. The row selected by the press stays selected, as a completed drop does
    // not move the selection.
    EXPECT_EQ(drag, (TLog{"start", "over 0", "over 2", "drop 3", "end on list"}));
    EXPECT_FALSE(list.Dragging());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list.ItemIndex(), 1);
}

TEST_F(TCustomSimpleListBoxInputTest, ACancelledDragSelectsTheRowUnderThePointer) {
    list.ResetRows(5, 0, 0);
    list.SetDragMode(dmAutomatic);
    // Starts out as the list, so that the null checked below can only have come from OnEndDrag. No
    // OnDragOver handler accepts the drag here, so releasing the button cancels it just as Escape
    // does.
    QObject* endTarget = &list;
    list.OnEndDrag = [&](QObject*, QObject* target, int, int) { endTarget = target; };

    for (const bool byEscape : {false, true}) {
        list.SetItemIndex(0);
        endTarget = &list;
        QTest::mousePress(Client(), Qt::LeftButton, {}, InRow(1));
        QTest::mouseMove(Client(), InRow(3));
        log.clear();
        if (byEscape) {
            QTest::keyClick(&list, Qt::Key_Escape);
        } else {
            QTest::mouseRelease(Client(), Qt::LeftButton, {}, InRow(3));
        }
        EXPECT_EQ(endTarget, nullptr);
        EXPECT_EQ(list.ItemIndex(), 3) << byEscape;
        // The replayed press and release reach only the list: its selection change is
        // reported, but there are no mouse events and no choice.
        EXPECT_EQ(log, (TLog{"click"})) << byEscape;
        EXPECT_FALSE(list.Dragging());
        // Escape ends the drag while the button is still held, so the press is completed here.
        if (byEscape) {
            QTest::mouseRelease(Client(), Qt::LeftButton, {}, InRow(3));
        }
    }
}

TEST_F(TCustomSimpleListBoxInputTest, AFailingHandlerEndsInTheErrorBoxAndTheListGoesOn) {
    list.ResetRows(5, 0, 0);
    list.SetRowCapacity(5);
    // The handler asks for 10 rows where only 5 are allowed, so the rebuild fails in the middle of
    // handling the release.
    list.OnChoice = [this](QObject*, int) { list.ResetRows(10, 0, 0); };
    QTest::mouseClick(Client(), Qt::LeftButton, {}, InRow(2));
    // The error does not come out of mouseClick: the test goes on, and the message is listed as
    // expected. An update count of 0 shows that the failed rebuild did not leave redrawing
    // switched off.
    expectedErrors = {"InsertLineError"};
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.UpdateCount(), 0);

    // The refused rebuild left 5 rows without a selection and the focus row on row 0.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 1);
}

}  // namespace
