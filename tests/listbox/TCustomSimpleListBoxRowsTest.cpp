/*
 * Checks the row count, top row and selection of the list box, and the life of the native part
 * that holds them. The native part is made on first need and made again when a style setting
 * changes, with the rows saved before and restored after. Rows are replaced as a whole, under an
 * update count that holds back redrawing. Most numbers follow from the default size: 97 pixels
 * less a frame of 2 on either side leave 93, which is 5 whole rows of 16.
 */
#include <QScrollBar>

#include "listbox/TCustomSimpleListBox.h"
#include "platform/EOutOfResources.h"
#include "tests/listbox/TListBoxFixture.h"

namespace {

TEST(TCustomSimpleListBoxTest, IsMadeWithItsDefaultsAndItsNativePartOnFirstNeed) {
    TProbeListBox list;
    EXPECT_EQ(list.size(), QSize(121, 97));
    EXPECT_EQ(list.ItemHeight(), 16);
    EXPECT_EQ(list.BorderStyle(), bsSingle);
    EXPECT_EQ(list.ColorSel(), clHighlight);
    EXPECT_EQ(list.ColorSelText(), clHighlightText);
    EXPECT_EQ(list.Color(), clWindow);
    EXPECT_FALSE(list.FocusRect());
    EXPECT_FALSE(list.IntegralHeight());
    EXPECT_FALSE(list.ScrollBarAlways());
    EXPECT_TRUE(list.TabStop());
    EXPECT_EQ(list.DragMode(), dmManual);
    // The settings read above must not create the native part, so this check has to come before
    // Count(), which does. ItemIndex() then uses the same one, and Creations stays at 1.
    EXPECT_FALSE(list.HandleAllocated());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.HandleAllocated());
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Creations, 1);
}

TEST(TCustomSimpleListBoxTest, ComposesTheStyleOfItsNativePartFromItsSettings) {
    struct TCase {
        TBorderStyle Border;
        bool Ctl3D;
        bool IntegralHeight;
        bool ScrollBarAlways;
        std::uint32_t Set;    // bits that must be set
        std::uint32_t Clear;  // bits that must be clear
        bool ClientEdge;
        int FrameWidth;
        Qt::ScrollBarPolicy Policy;
    };
    // These bits are expected whatever the settings are. The border shows up in one of three ways:
    // with the 3-D look as a client edge 2 pixels wide, without it as wsBorder and 1 pixel, and
    // with bsNone as neither.
    const std::uint32_t always = wsVScroll | lbsNoData | lbsNotify | lbsOwnerDrawFixed;
    const TCase cases[] = {
        {bsSingle, true, false, false, always | lbsNoIntegralHeight, wsBorder | wsHScroll, true, 2,
         Qt::ScrollBarAsNeeded},
        {bsSingle, false, false, false, always | wsBorder, wsHScroll, false, 1,
         Qt::ScrollBarAsNeeded},
        {bsNone, true, false, true, always | lbsDisableNoScroll, wsBorder, false, 0,
         Qt::ScrollBarAlwaysOn},
        {bsNone, false, true, false, always, wsBorder | lbsNoIntegralHeight, false, 0,
         Qt::ScrollBarAsNeeded},
    };
    for (const TCase& c : cases) {
        // A new list for each case takes its settings before any native part exists, so
        // HandleNeeded() builds it from them directly.
        TProbeListBox list;
        list.SetBorderStyle(c.Border);
        list.SetCtl3D(c.Ctl3D);
        list.SetIntegralHeight(c.IntegralHeight);
        list.SetScrollBarAlways(c.ScrollBarAlways);
        TCreateParams params;
        // Fills in the style without creating anything; the frame and scroll bar checks after
        // HandleNeeded() then show that the same settings reached the widget.
        list.CreateParams(params);
        SCOPED_TRACE(testing::Message() << "border " << int(c.Border) << " ctl3d " << c.Ctl3D);
        EXPECT_EQ(params.Style & c.Set, c.Set);
        EXPECT_EQ(params.Style & c.Clear, 0u);
        EXPECT_EQ((params.ExStyle & wsExClientEdge) != 0, c.ClientEdge);
        list.HandleNeeded();
        EXPECT_EQ(list.frameWidth(), c.FrameWidth);
        EXPECT_EQ(list.verticalScrollBarPolicy(), c.Policy);
        EXPECT_EQ(list.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

class TCustomSimpleListBoxRowsTest : public TListBoxFixture {};

TEST_F(TCustomSimpleListBoxRowsTest, ResetRowsReplacesTheRowsThenSetsTheTopRowAndTheSelection) {
    struct TCase {
        int Count, Top, Index;
        int ExpectedTop, ExpectedIndex;
    };
    // The list shows 5 whole rows, so the top row of 20 rows goes up to 15; the top row given
    // stands even when the selection is out of view, since the caller chose both together.
    const TCase cases[] = {
        {5, 0, 2, 0, 2},    {20, 7, 9, 7, 9},  {20, 50, 15, 15, 15}, {20, 0, 12, 0, 12},
        {20, 3, -1, 3, -1}, {-3, 0, 0, 0, -1}, {0, 4, 4, 0, -1},
    };
    // A top row of 50 is cut to 20 - 5 = 15. A count of -3 gives an empty list, and with no rows
    // the top row falls back to 0 and the selection to -1, whatever was asked for.
    for (const TCase& c : cases) {
        list.ResetRows(c.Count, c.Top, c.Index);
        SCOPED_TRACE(testing::Message() << c.Count << ", " << c.Top << ", " << c.Index);
        EXPECT_EQ(list.Count(), std::max(0, c.Count));
        EXPECT_EQ(list.TopIndex(), c.ExpectedTop);
        EXPECT_EQ(list.ItemIndex(), c.ExpectedIndex);
        EXPECT_EQ(list.UpdateCount(), 0);
    }
}

TEST_F(TCustomSimpleListBoxRowsTest, WritingCountRebuildsTheRowsWithTheFirstOnTopAndSelected) {
    list.ResetRows(20, 10, 12);
    // Writing the count the list already has is not skipped: the top row goes from 10 to 0 and the
    // selection from 12 to 0.
    list.SetCount(20);
    EXPECT_EQ(list.Count(), 20);
    EXPECT_EQ(list.TopIndex(), 0);
    EXPECT_EQ(list.ItemIndex(), 0);
}

TEST_F(TCustomSimpleListBoxRowsTest, ARefusedRowRaisesInsertLineErrorAndKeepsTheRowsTakenBefore) {
    list.ResetRows(2, 0, 1);
    // Room for 3 of the 5 rows: rows 0 to 2 are taken and the fourth is refused. The error comes
    // before the selection is set, so ItemIndex is -1 and not the 2 that was asked for. The update
    // count still returns to 0 and redrawing is on again, or the list would stay frozen after the
    // error.
    list.SetRowCapacity(3);
    try {
        list.ResetRows(5, 1, 2);
        FAIL() << "no error";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "InsertLineError");
    }
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_TRUE(list.Handle().Redraw());
}

TEST_F(TCustomSimpleListBoxRowsTest, RedrawingWaitsForTheOutermostEndUpdateWhichRepaintsAtOnce) {
    int drawn = 0;
    list.OnDrawItem = [&](TCustomSimpleListBox* l, int, TRect rect, TOwnerDrawState) {
        ++drawn;
        l->Canvas().FillRect(rect);
    };
    list.ResetRows(3, 0, 0);
    // Lets the painting caused by ResetRows happen now, so that it cannot be mistaken for painting
    // during the update.
    QCoreApplication::processEvents();
    list.BeginUpdate();
    list.BeginUpdate();
    list.SetItemIndex(2);
    EXPECT_FALSE(list.Handle().Redraw());
    drawn = 0;
    QCoreApplication::processEvents();
    // Takes the count from 2 to 1, so redrawing stays off and the changed selection is not painted
    // even when events are processed.
    list.EndUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn, 0);
    EXPECT_FALSE(list.Handle().Redraw());
    // The count reaches 0 and all 3 rows are drawn inside this call; no events are processed
    // before the check.
    list.EndUpdate();
    EXPECT_TRUE(list.Handle().Redraw());
    EXPECT_EQ(drawn, 3);

    // An unbalanced EndUpdate sends nothing: the count goes below 0 and redrawing stays on,
    // also through the next BeginUpdate.
    list.EndUpdate();
    EXPECT_EQ(list.UpdateCount(), -1);
    list.BeginUpdate();
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_TRUE(list.Handle().Redraw());
}

TEST_F(TCustomSimpleListBoxRowsTest, ItemAtPosFindsTheRowUnderAPoint) {
    list.ResetRows(3, 0, 0);
    const int width = Client()->width();
    const int height = Client()->height();
    struct TCase {
        TPoint Pos;
        int Existing;
        int NotExisting;
    };
    const TCase cases[] = {
        {{0, 0}, 0, 0},           {{width - 1, 16}, 1, 1}, {{5, 47}, 2, 2},      {{5, 48}, -1, 3},
        {{5, height - 1}, -1, 3}, {{5, height}, -1, -1},   {{width, 5}, -1, -1}, {{-1, 5}, -1, -1},
    };
    // Three rows cover y 0 to 47, so y 48 is the first point below them. There the result is -1
    // when the row must exist and otherwise 3, the row count. Points outside the client area give
    // -1 either way; its last column and line still belong to it.
    for (const TCase& c : cases) {
        EXPECT_EQ(list.ItemAtPos(c.Pos, true), c.Existing) << c.Pos.X << "," << c.Pos.Y;
        EXPECT_EQ(list.ItemAtPos(c.Pos, false), c.NotExisting) << c.Pos.X << "," << c.Pos.Y;
    }
    // In an empty list the row after the last one is row 0, so the second answer is 0 by the same
    // rule.
    list.ResetRows(0, 0, 0);
    EXPECT_EQ(list.ItemAtPos(TPoint{5, 5}, true), -1);
    EXPECT_EQ(list.ItemAtPos(TPoint{5, 5}, false), 0);
}

TEST_F(TCustomSimpleListBoxRowsTest, ReCreatingTheNativePartKeepsTheRowsTopRowAndSelection) {
    list.resize(121, 50);  // two whole rows, so that the top row can be 2 of 5
    list.ResetRows(5, 2, 3);
    ASSERT_EQ(list.TopIndex(), 2);
    // The counter goes to 2, which proves that the state below came through a new native part and
    // did not simply stay in the old one.
    list.RecreateWnd();
    EXPECT_EQ(list.Creations, 2);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.TopIndex(), 2);
    EXPECT_EQ(list.ItemIndex(), 3);
    EXPECT_EQ(list.SavedCount(), 5);
    EXPECT_EQ(list.SavedTopIndex(), 2);
    EXPECT_EQ(list.SavedItemIndex(), 3);

    // The values saved last time were 5, 2 and 3. Emptying the list and changing the border checks
    // that the new native part gets the current empty state and not those.
    list.ResetRows(0, 0, 0);
    list.SetBorderStyle(bsNone);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(TCustomSimpleListBoxRowsTest, OnlyAChangedStyleSettingReCreatesTheNativePart) {
    struct TCase {
        const char* Name;
        std::function<void(TProbeListBox&)> Set;
        bool Recreates;
    };
    const TCase cases[] = {
        {"same border", [](TProbeListBox& l) { l.SetBorderStyle(bsSingle); }, false},
        {"same integral height", [](TProbeListBox& l) { l.SetIntegralHeight(false); }, false},
        {"same scroll bar", [](TProbeListBox& l) { l.SetScrollBarAlways(false); }, false},
        {"same item height", [](TProbeListBox& l) { l.SetItemHeight(16); }, false},
        {"item height 0", [](TProbeListBox& l) { l.SetItemHeight(0); }, false},
        {"item height -4", [](TProbeListBox& l) { l.SetItemHeight(-4); }, false},
        {"same 3-D look", [](TProbeListBox& l) { l.SetCtl3D(true); }, false},
        {"a colour", [](TProbeListBox& l) { l.SetColorSel(clRed); }, false},
        {"no border", [](TProbeListBox& l) { l.SetBorderStyle(bsNone); }, true},
        {"integral height", [](TProbeListBox& l) { l.SetIntegralHeight(true); }, true},
        {"scroll bar", [](TProbeListBox& l) { l.SetScrollBarAlways(true); }, true},
        {"item height 20", [](TProbeListBox& l) { l.SetItemHeight(20); }, true},
        {"flat", [](TProbeListBox& l) { l.SetCtl3D(false); }, true},
    };
    // ResetRows creates the native part before the setting is written, so Creations is 1 up to
    // then and 2 only if the setting replaced it. Item heights of 0 and -4 count as no change. The
    // rows and the selection must survive in both kinds of case.
    for (const TCase& c : cases) {
        TProbeListBox probe;
        probe.ResetRows(4, 0, 2);
        c.Set(probe);
        EXPECT_EQ(probe.Creations, c.Recreates ? 2 : 1) << c.Name;
        EXPECT_EQ(probe.Count(), 4) << c.Name;
        EXPECT_EQ(probe.ItemIndex(), 2) << c.Name;
    }
    // Without a border the 3-D look changes nothing of the native part.
    TProbeListBox borderless;
    // Set before the native part exists, so this change costs no creation of its own and the count
    // starts at 1 with HandleNeeded().
    borderless.SetBorderStyle(bsNone);
    borderless.HandleNeeded();
    borderless.SetCtl3D(false);
    EXPECT_EQ(borderless.Creations, 1);
    EXPECT_EQ(borderless.ItemHeight(), 16);
}

TEST_F(TCustomSimpleListBoxRowsTest, ANewItemHeightTakesEffectThroughTheNewNativePart) {
    list.ResetRows(3, 0, 0);
    list.SetItemHeight(20);
    // The bottom of a row is exclusive: row 1 covers y 20 to 39. With the old height of 16, y 39
    // would have been in row 2.
    EXPECT_EQ(list.ItemRect(1), (TRect{0, 20, Client()->width(), 40}));
    EXPECT_EQ(list.ItemAtPos(TPoint{5, 39}, true), 1);
}

TEST_F(TCustomSimpleListBoxRowsTest, TheScrollBarShowsOnlyWhileRowsDoNotFitUnlessAlwaysShown) {
    // Five rows need 80 of the 93 pixels and fit; six need 96 and do not. The scroll bar counts
    // rows, so its maximum is then 6 - 5 = 1.
    list.ResetRows(5, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.verticalScrollBar()->isVisible());
    list.ResetRows(6, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(list.verticalScrollBar()->isVisible());
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 1);

    // With nothing to scroll, the bar that is always shown is visible but disabled.
    list.ResetRows(0, 0, 0);
    list.SetScrollBarAlways(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(list.verticalScrollBar()->isVisible());
    EXPECT_FALSE(list.verticalScrollBar()->isEnabled());

    // Moving the scroll bar scrolls the list.
    list.ResetRows(30, 0, 0);
    list.verticalScrollBar()->setValue(7);
    EXPECT_EQ(list.TopIndex(), 7);
}

TEST_F(TCustomSimpleListBoxRowsTest, IntegralHeightShrinksTheListToWholeRows) {
    list.ResetRows(10, 0, 0);
    list.SetIntegralHeight(true);
    // Pending events are handled before measuring. The 93 pixels hold 5 whole rows, so the client
    // area shrinks to 80, and the frame of 2 on either side makes the list 84 high.
    QCoreApplication::processEvents();
    EXPECT_EQ(Client()->height(), 80);
    EXPECT_EQ(list.height(), 84);
    EXPECT_EQ(list.Count(), 10);
}

TEST_F(TCustomSimpleListBoxRowsTest, AMillionRowsAreOnlyANumber) {
    // The highest top row is 1,000,000 - 5 = 999,995, so 999,990 is kept as given. At y 20 lies
    // the second visible row, 999,991.
    list.ResetRows(1'000'000, 999'990, 999'993);
    EXPECT_EQ(list.Count(), 1'000'000);
    EXPECT_EQ(list.TopIndex(), 999'990);
    EXPECT_EQ(list.ItemIndex(), 999'993);
    EXPECT_EQ(list.ItemAtPos(TPoint{5, 20}, true), 999'991);
    // A top row past the end is cut to 999,995, which is also the scroll bar's maximum.
    list.SetTopIndex(2'000'000);
    EXPECT_EQ(list.TopIndex(), 1'000'000 - 5);
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 1'000'000 - 5);
}

}  // namespace
