/*
 * Helpers for tests that judge a tree view by its painted pixels. SetUp gives the view fixed sizes
 * and colours and waits until the window is shown; a test then takes a picture with Shot, finds a
 * row with RowOf and looks for text or colours in it. Expected text is drawn by the same canvas
 * code as the view's, so the comparison does not depend on how the platform renders fonts.
 */
#include "tests/VMTree/TTreeViewFixture.h"

#include "toolkit/AnsiText.h"

bool TextAt(const QImage& image, int x, int y, const QString& text, const TFont& font,
            TColor background) {
    // The text must be measured before the bitmap can be sized, so a one-pixel bitmap serves for
    // measuring. The canvas is released before the resize, and again before the image is read.
    TBitmap reference(1, 1);
    reference.Canvas().SetFont(font);
    const int width = reference.Canvas().TextWidth(text);
    const int height = reference.Canvas().TextHeight(text);
    reference.Canvas().Release();
    reference.SetSize(width, height);
    reference.Canvas().SetFont(font);
    reference.Canvas().Brush().SetColor(background);
    reference.Canvas().TextOut(0, 0, text);
    reference.Canvas().Release();
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            // The bounds test must come first, since the pixel may lie outside the image. Text
            // that is cut off at an edge counts as not found.
            if (!image.valid(x + dx, y + dy) ||
                PixelAt(image, x + dx, y + dy) != PixelAt(reference.Image(), dx, dy)) {
                return false;
            }
        }
    }
    return true;
}

bool AnyPixelOf(const QImage& image, const TRect& area, TColor color) {
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            // Right and Bottom are exclusive. Parts of the area outside the image are skipped, and
            // an empty area gives false.
            if (image.valid(x, y) && PixelAt(image, x, y) == Rgb(color)) {
                return true;
            }
        }
    }
    return false;
}

void TTreeViewFixture::SetUp() {
    form.resize(320, 400);
    view.setGeometry(0, 0, 250, 380);
    view.SetBorderStyle(bsNone);
    view.SetItemHeight(19);
    view.SetColor(Color);
    view.SetColorSel(Sel);
    view.SetColorSelText(SelText);
    view.SetColorLine(Line);
    view.SetColorItem(Item);
    view.SetFont(TFont(QStringLiteral("MS Sans Serif"), 11, {}, Text));
    AssignTestPictures(view);
    form.show();
    // Nothing can be judged before the window is exposed. A fatal failure in SetUp makes the
    // framework skip the test body.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
}

QImage TTreeViewFixture::Shot() {
    // Grabs the viewport and not the whole view, so that pixel positions agree with the client
    // coordinates of RowRect.
    return view.viewport()->grab().toImage();
}

int TTreeViewFixture::RowOf(const TVMNote* item) {
    const auto& rows = view.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == item) {
            return static_cast<int>(i);
        }
    }
    // This failure does not end the test, so the caller goes on with row 0 and later checks may
    // fail as a consequence.
    ADD_FAILURE() << "no row shows the item";
    return 0;
}

TFont TTreeViewFixture::TitleFont(bool folder) const {
    TFont font = view.Font();
    // Replaces the whole style on a copy: a folder's title is bold only, a note's plain, whatever
    // style the view's font has.
    font.SetStyle(folder ? TFontStyles{fsBold} : TFontStyles{});
    return font;
}

QString TTreeViewFixture::Spaced(std::string_view title) {
    return QStringLiteral(" ") + AnsiToQString(title) + QStringLiteral(" ");
}
