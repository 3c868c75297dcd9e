/*
 * Checks the list box pixel by pixel, by comparing pictures of it with reference rows or by
 * reading single pixels. The list gets its own background, selection and text colours, so a wrong
 * brush or font colour shows up in the comparison. Painting is reached in three ways: through a
 * picture of the shown list, through a single draw request on an image, and through PaintTo.
 * Handlers set on OnDrawItem record what the list prepared before calling them.
 */
#include <QPainter>

#include "listbox/TCustomSimpleListBox.h"
#include "tests/listbox/TListBoxFixture.h"

namespace {

constexpr TColor Color = RGB(230, 230, 230);
constexpr TColor Sel = RGB(200, 0, 0);
constexpr TColor SelText = RGB(255, 255, 0);
constexpr TColor Text = RGB(0, 0, 120);

// A list in colours of its own, so that every pixel tells what painted it.
class TCustomSimpleListBoxPaintTest : public TListBoxFixture {
protected:
    void SetUp() override {
        TListBoxFixture::SetUp();
        list.SetColor(Color);
        list.SetColorSel(Sel);
        list.SetColorSelText(SelText);
        TFont font = list.Font();
        font.SetColor(Text);
        list.SetFont(font);
    }

    // The window has to be active before a child can hold the focus, hence the wait between the
    // two steps. The ASSERT macros return from the function they stand in, so this helper must
    // return void.
    void Focus() {
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        list.setFocus();
        ASSERT_TRUE(list.hasFocus());
    }

    // The mask drops the alpha byte of a QRgb, so colours compare by red, green and blue alone:
    // red 200 becomes 0xC80000.
    QRgb Rgb(TColor color) { return ColorToQColor(color).rgb() & 0xFFFFFF; }
    QRgb PixelAt(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
};

TEST_F(TCustomSimpleListBoxPaintTest, WithoutOnDrawItemARowShowsItsNumberTwoPixelsFromTheLeft) {
    // Row 5 is the highest possible top row, as 10 rows less the 5 that fit leave 5. Row 6 is then
    // painted at y 16 and the selected row 7 at y 32.
    list.ResetRows(10, 5, 7);
    ASSERT_EQ(list.TopIndex(), 5);
    const QImage shot = Shot();
    const int width = Client()->width();
    const QImage selected = ReferenceRow(7, width, Sel, SelText);
    EXPECT_EQ(Differences(shot, list.ItemRect(7).Top, selected), 0);
    EXPECT_EQ(Differences(shot, list.ItemRect(6).Top, ReferenceRow(6, width, Color, Text)), 0);

    // The reference itself has the text in the selected text colour from x 2 on.
    int firstTextColumn = width;
    for (int y = 0; y < selected.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (PixelAt(selected, x, y) == Rgb(SelText)) {
                firstTextColumn = std::min(firstTextColumn, x);
            }
        }
    }
    // The search starts at the full width, so a row without any text pixel fails the upper bound.
    // One column of slack allows for a glyph that leaves its first column blank.
    EXPECT_GE(firstTextColumn, 2);
    EXPECT_LE(firstTextColumn, 3);
}

TEST_F(TCustomSimpleListBoxPaintTest, OnDrawItemGetsTheCanvasPreparedForTheRow) {
    struct TSeen {
        int Index;
        TRect Rect;
        bool Selected;
        TColor Brush;
        TColor FontColor;
    };
    std::vector<TSeen> seen;
    // The colours are read inside the handler because the canvas can be drawn on only while a row
    // is being painted; CanDraw() is false again afterwards.
    list.OnDrawItem = [&](TCustomSimpleListBox* control, int index, TRect rect,
                          TOwnerDrawState state) {
        EXPECT_EQ(control, &list);
        seen.push_back(TSeen{index, rect, state.Contains(odSelected),
                             control->Canvas().Brush().Color(), control->Canvas().Font().Color()});
        control->Canvas().FillRect(rect);
    };
    list.ResetRows(2, 0, 1);
    // Drops any calls made before the picture, so that exactly two entries, one for each row,
    // belong to it.
    seen.clear();
    Shot();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Index, 0);
    EXPECT_EQ(seen[0].Rect, list.ItemRect(0));
    EXPECT_FALSE(seen[0].Selected);
    EXPECT_EQ(seen[0].Brush, Color);
    EXPECT_EQ(seen[0].FontColor, Text);
    EXPECT_EQ(seen[1].Index, 1);
    EXPECT_TRUE(seen[1].Selected);
    EXPECT_EQ(seen[1].Brush, Sel);
    EXPECT_EQ(seen[1].FontColor, SelText);
    EXPECT_FALSE(list.Canvas().CanDraw());
}

TEST_F(TCustomSimpleListBoxPaintTest, DrawRequestsFollowTheFocusRule) {
    struct TCase {
        const char* Name;
        int Row;
        TOwnerDrawState State;
        bool FocusRect;
        bool Drawn;   // DrawItem was called
        QRgb Corner;  // the pixel at (0, 0) afterwards
        QRgb Next;    // the pixel at (1, 0), which the focus rectangle leaves alone
    };
    // The marker differs from the list's own colours, so a pixel that still has it was not painted
    // at all.
    const QRgb marker = 0x010203;
    const QRgb color = Rgb(Color);
    const QRgb sel = Rgb(Sel);
    const TCase cases[] = {
        {"focused row without FocusRect", 3, {odFocused}, false, false, marker, marker},
        {"focused row with FocusRect", 3, {odFocused}, true, true, color ^ 0xFFFFFF, color},
        {"selected row", 2, {odSelected}, false, true, sel, sel},
        {"row -1", -1, {}, false, false, color, color},
        {"focused row -1 without FocusRect", -1, {odFocused}, false, false, marker, marker},
        {"focused row -1 with FocusRect", -1, {odFocused}, true, false, color ^ 0xFFFFFF, color},
    };
    // A focused request is ignored unless FocusRect is set; then the row is painted and its frame
    // inverts every other pixel, turning 0xE6E6E6 into 0x191919 at (0, 0). Row -1 has its area
    // filled with the list's colour without a call to the handler.
    for (const TCase& c : cases) {
        list.SetFocusRect(c.FocusRect);
        bool drawn = false;
        list.OnDrawItem = [&](TCustomSimpleListBox* control, int, TRect rect, TOwnerDrawState) {
            drawn = true;
            control->Canvas().FillRect(rect);
        };
        QImage image(40, 16, QImage::Format_RGB32);
        image.fill(marker);
        QPainter painter(&image);
        TDrawItemStruct request;
        request.ItemID = c.Row;
        request.ItemState = c.State.Bits();
        request.DC = &painter;
        request.Rect = TRect{0, 0, 40, 16};
        list.DrawItemRequest(request);
        // Painting is finished before the pixels are read.
        painter.end();
        EXPECT_EQ(drawn, c.Drawn) << c.Name;
        EXPECT_EQ(PixelAt(image, 0, 0), c.Corner) << c.Name;
        EXPECT_EQ(PixelAt(image, 1, 0), c.Next) << c.Name;
    }
}

TEST_F(TCustomSimpleListBoxPaintTest, TheFocusedRowIsFramedOnlyWithFocusRect) {
    list.ResetRows(4, 0, 1);
    Focus();
    // The frame's dots are the pixels whose x + y is even, such as the row's top-left corner.
    const int top = list.ItemRect(1).Top;
    EXPECT_EQ(PixelAt(Shot(), 0, top), Rgb(Sel));
    list.SetFocusRect(true);
    const QImage framed = Shot();
    EXPECT_EQ(PixelAt(framed, 0, top), Rgb(Sel) ^ 0xFFFFFF);
    EXPECT_EQ(PixelAt(framed, 1, top), Rgb(Sel));
    EXPECT_EQ(PixelAt(framed, 0, top + 1), Rgb(Sel));
    EXPECT_EQ(PixelAt(framed, 0, top + 2), Rgb(Sel) ^ 0xFFFFFF);

    // An empty list with the focus frames the place of its first row.
    list.ResetRows(0, 0, 0);
    EXPECT_EQ(PixelAt(Shot(), 0, 0), Rgb(Color) ^ 0xFFFFFF);
    list.SetFocusRect(false);
    EXPECT_EQ(PixelAt(Shot(), 0, 0), Rgb(Color));
}

TEST_F(TCustomSimpleListBoxPaintTest, PaintToDrawsTheRowsFromTheTopWithoutSelectionOrFocus) {
    list.resize(121, 60);
    list.ResetRows(10, 2, 3);
    ASSERT_EQ(list.TopIndex(), 2);
    QImage image(list.width(), list.height(), QImage::Format_RGB32);
    // Black is none of the list's colours here, so a pixel that PaintTo leaves out counts as a
    // difference.
    image.fill(Qt::black);
    QPainter painter(&image);
    list.PaintTo(painter);
    painter.end();
    // Row 2 is on top, which puts row 3 at y 16. It is the selected row, yet it must match a
    // reference in the plain colours.
    EXPECT_EQ(Differences(image, 16, ReferenceRow(3, list.width(), Color, Text)), 0);
    // Rows are painted while they start above the control's height: 0, 16, 32 and 48.
    EXPECT_EQ(Differences(image, 48, ReferenceRow(5, list.width(), Color, Text)), 0);
}

}  // namespace
