#include <QCoreApplication>
#include <QtMath>
#include <algorithm>
#include <string>

#include "VMTree/TRowBuffer.h"
#include "tests/VMTree/TTreeViewFixture.h"

namespace {

// Where the parts of a row stand, from the row's left edge, at the levels of these tests.
constexpr int RootIcon = 4;
// The root's icon x of 4 plus one level margin: 4 + 20 = 24. A title stands 20 pixels right of its
// icon, so a top-level title starts at 44, and each deeper level adds another 20.
constexpr int TopLevelIcon = 24;  // with the LevelMargin of 20
// Triangles are as wide as icons, so this one covers x 2 to 17 and ends before a top-level icon at
// 24.
constexpr int FarTriangle = 2;

class TVMTreeViewPaintTest : public TTreeViewFixture {
protected:
    /// The icon at (x, one pixel below the top) of `row` in `shot`, on the row's colour.
    int IconInRow(const QImage& shot, int row, int x, TColor blend = clNone) {
        // Color is the background expected where the picture is transparent. `blend` is the colour
        // mixed into the icon of a selected row, and clNone stands for an unblended one.
        return IconAt(shot, x, RowRect(row).Top + 1, Color, blend);
    }
    /// Whether `text` stands two pixels below the top of `row` at x in the view's font.
    bool TextInRow(const QImage& shot, int row, int x, const QString& text, TFont font,
                   TColor background = Color) {
        // The text is expected with its background, so a title in the selection box needs Sel here
        // instead of the default.
        return TextAt(shot, x, RowRect(row).Top + 2, text, font, background);
    }
    /// Whether the count of a folder row reads `count`, ending 8 pixels before the right edge.
    bool CountInRow(const QImage& shot, int row, int count) {
        const QString text = QString::number(count);
        // The count is right-aligned, so its start depends on its width: in a row 250 wide a count
        // of 6 pixels would start at 250 - 6 - 8 = 236.
        const int x = RowRect(row).Right - view.Canvas().TextWidth(text) - 8;
        return TextInRow(shot, row, x, text, view.Font());
    }
    /// The pixels of `row` from x `left` to `right`, above the row's bottom line.
    TRect Band(int row, int left, int right) {
        const TRect r = RowRect(row);
        // The bottom line has its own colour, which could otherwise be mistaken for the colour a
        // test looks for.
        return TRect{left, r.Top, right, r.Bottom - 1};
    }
    /// The client area painted on a device of `ratio` device pixels to a logical pixel.
    QImage Rendered(qreal ratio) {
        const QSize size = view.viewport()->size();
        // Rounded up so that a fraction of a device pixel still gets a whole one: 250 logical
        // pixels at ratio 1.25 are 312.5 device pixels, and the image is 313 wide.
        QImage image(qCeil(size.width() * ratio), qCeil(size.height() * ratio),
                     QImage::Format_RGB32);
        // With the ratio set, render still paints in logical coordinates and Qt scales them to the
        // device pixels of the image.
        image.setDevicePixelRatio(ratio);
        // Pixels that painting leaves out stay magenta instead of holding whatever the new image's
        // memory contained.
        image.fill(Qt::magenta);
        view.viewport()->render(&image);
        // Back to ratio 1, so that callers treat the result as a plain image addressed in device
        // pixels.
        image.setDevicePixelRatio(1);
        return image;
    }
    // Measures on a bitmap of its own, so the font set here does not disturb the view's canvas.
    // One pixel is enough, as nothing is drawn.
    int TextWidth(const QString& text, const TFont& font) {
        TBitmap measure(1, 1);
        measure.Canvas().SetFont(font);
        return measure.Canvas().TextWidth(text);
    }
};

TEST_F(TVMTreeViewPaintTest, ARowShowsTheIconTriangleCountAndTitleOfItsItem) {
    TVMFolder* f = AddFolder(root.get(), "Folder");
    AddNote(f, "x");
    AddNote(f, "y");
    TVMFolder* empty = AddFolder(root.get(), "Hollow");
    TVMNote* note = AddNote(root.get(), "Note");
    view.SetStore(root.get());
    view.Expand(RowOf(f));
    const QImage shot = Shot();
    const TFont bold = TitleFont(true);
    const TFont plain = TitleFont(false);

    // The root row: its icon, no triangle, the count of what the root holds, its title.
    EXPECT_EQ(IconInRow(shot, 0, RootIcon, Item), IdxVM);  // selected, so blended
    EXPECT_FALSE(AnyPixelOf(shot, Band(0, 0, RootIcon), SlotColor(IdxCloseTriangle)));
    EXPECT_TRUE(CountInRow(shot, 0, root->TotalCount()));

    const int folderRow = RowOf(f);
    EXPECT_EQ(IconInRow(shot, folderRow, TopLevelIcon), IdxFolder);
    EXPECT_EQ(IconInRow(shot, folderRow, FarTriangle), IdxOpenTriangle);
    EXPECT_TRUE(CountInRow(shot, folderRow, 2));
    EXPECT_TRUE(TextInRow(shot, folderRow, TopLevelIcon + 20, Spaced("Folder"), bold));

    // The folder's notes, one level further in.
    EXPECT_EQ(IconInRow(shot, folderRow + 1, TopLevelIcon + 20), IdxNote);
    EXPECT_TRUE(TextInRow(shot, folderRow + 1, TopLevelIcon + 40, Spaced("x"), plain));

    // An empty folder: no triangle, the count 0.
    const int emptyRow = RowOf(empty);
    EXPECT_EQ(IconInRow(shot, emptyRow, TopLevelIcon), IdxFolder);
    EXPECT_FALSE(AnyPixelOf(shot, Band(emptyRow, 0, TopLevelIcon), SlotColor(IdxCloseTriangle)));
    EXPECT_TRUE(CountInRow(shot, emptyRow, 0));

    // A note: a plain title and nothing at the right end.
    const int noteRow = RowOf(note);
    EXPECT_EQ(IconInRow(shot, noteRow, TopLevelIcon), IdxNote);
    EXPECT_TRUE(TextInRow(shot, noteRow, TopLevelIcon + 20, Spaced("Note"), plain));
    const int right = RowRect(noteRow).Right;
    EXPECT_FALSE(AnyPixelOf(shot, Band(noteRow, right - 40, right - 1), Text));

    // A collapsed folder with content shows the closed triangle.
    view.Collapse(folderRow);
    EXPECT_EQ(IconInRow(Shot(), folderRow, FarTriangle), IdxCloseTriangle);
}

TEST_F(TVMTreeViewPaintTest, TheLevelMarginAndTriangleTypePlaceTheRowsParts) {
    struct TCase {
        TTriangleType Type;
        int Triangle;  // the triangle's x, -1 for none
    };
    const TCase cases[] = {{ttNear, 12}, {ttFar, 2}, {ttNone, -1}};
    TVMFolder* f = AddFolder(root.get(), "Folder");
    AddNote(f, "x");
    view.SetLevelMargin(22);
    view.SetStore(root.get());
    view.SetItemIndex(1);
    for (const TCase& c : cases) {
        view.SetTriangleType(c.Type);
        const QImage shot = Shot();
        // The icon covers x 26 to 41; a near triangle, drawn after it, covers its first two
        // columns.
        const int top = RowRect(1).Top + 1;
        if (c.Type == ttNear) {
            EXPECT_EQ(PixelAt(shot, 28, top), Blended(SlotColor(IdxFolder), Item));
            EXPECT_EQ(PixelAt(shot, 41, top), Blended(SlotColor(IdxFolder), Item));
            EXPECT_EQ(PixelAt(shot, 42, top), Rgb(Color));
        } else {
            EXPECT_EQ(IconInRow(shot, 1, 26, Item), IdxFolder) << c.Type;
        }
        if (c.Triangle >= 0) {
            EXPECT_EQ(IconInRow(shot, 1, c.Triangle), IdxCloseTriangle) << c.Type;
        } else {
            EXPECT_FALSE(AnyPixelOf(shot, Band(1, 0, 26), SlotColor(IdxCloseTriangle)));
        }
        // The selection box of the title starts at x 46.
        const int middle = RowRect(1).Top + 8;
        EXPECT_EQ(PixelAt(shot, 45, middle), Rgb(Color)) << c.Type;
        EXPECT_EQ(PixelAt(shot, 46, middle), Rgb(Sel)) << c.Type;
    }
}

TEST_F(TVMTreeViewPaintTest, ASelectedRowBlendsItsIconAndHighlightsOnlyItsTitle) {
    TVMFolder* f = AddFolder(root.get(), "Selected folder");
    view.SetStore(root.get());
    view.SetItemIndex(RowOf(f));
    const QImage shot = Shot();
    const int row = RowOf(f);

    EXPECT_EQ(IconInRow(shot, row, TopLevelIcon, Item), IdxFolder);
    TFont font = TitleFont(true);
    font.SetColor(SelText);
    const int title = TopLevelIcon + 20;
    EXPECT_TRUE(TextInRow(shot, row, title, Spaced("Selected folder"), font, Sel));
    // Before and after the title's box the row keeps its colour; the count is in the plain
    // text colour.
    const int end = title + TextWidth(Spaced("Selected folder"), font);
    EXPECT_FALSE(AnyPixelOf(shot, Band(row, TopLevelIcon + 16, title), Sel));
    EXPECT_FALSE(AnyPixelOf(shot, Band(row, end, RowRect(row).Right - 1), Sel));
    EXPECT_TRUE(CountInRow(shot, row, 0));
    // The next row is not selected: its icon is drawn unblended again.
    EXPECT_EQ(IconInRow(shot, row + 1, TopLevelIcon), IdxSearch);
}

TEST_F(TVMTreeViewPaintTest, EveryRowEndsInABlackColumnAndALineOfColorLine) {
    view.resize(250, 100);
    view.SetStore(root.get());
    const QImage shot = Shot();
    ASSERT_EQ(RowRect(0), (TRect{0, 0, 250, 19}));
    for (int y = 0; y <= 18; ++y) {
        EXPECT_EQ(PixelAt(shot, 249, y), Rgb(clBlack)) << y;
    }
    for (int x = 0; x <= 248; ++x) {
        EXPECT_EQ(PixelAt(shot, x, 18), Rgb(Line)) << x;
    }
    EXPECT_NE(PixelAt(shot, 248, 17), Rgb(clBlack));
    EXPECT_NE(PixelAt(shot, 249, 19), Rgb(Line));
}

TEST_F(TVMTreeViewPaintTest, AnAliasTitleShowsTheMarkerInsteadOfTheCount) {
    struct TCase {
        const char* Title;
        bool Folder;
        bool Marker;
    };
    const TCase cases[] = {
        {"alias of something", true, true},
        {"alias", false, true},
        {"Alias folder", true, false},
        {"alia", false, false},
    };
    for (const TCase& c : cases) {
        TVMNote* item = c.Folder ? AddFolder(root.get(), c.Title) : AddNote(root.get(), c.Title);
        if (c.Folder) {
            AddNote(static_cast<TVMFolder*>(item), "inside");
        }
    }
    view.SetStore(root.get());
    const QImage shot = Shot();
    for (std::size_t i = 0; i < view.Rows().size(); ++i) {
        const int row = static_cast<int>(i);
        const std::string title(view.ItemAt(row)->Title());
        for (const TCase& c : cases) {
            if (title != c.Title) {
                continue;
            }
            const int right = RowRect(row).Right;
            EXPECT_EQ(IconInRow(shot, row, right - 18) == IdxAlias, c.Marker) << c.Title;
            if (c.Marker) {
                // No count is written, neither over the marker nor left of it.
                EXPECT_FALSE(AnyPixelOf(shot, Band(row, right - 50, right - 18), Text));
            } else if (c.Folder) {
                EXPECT_TRUE(CountInRow(shot, row, 1)) << c.Title;
            }
        }
    }
}

TEST_F(TVMTreeViewPaintTest, ATitleBeginningWithADigitShowsALabelIcon) {
    TVMNote* one = AddNote(root.get(), "1 first");
    TVMNote* four = AddNote(root.get(), "4th");
    TVMNote* five = AddNote(root.get(), "5th");
    TVMFolder* two = AddFolder(root.get(), "2 second");
    AddNote(two, "inside");
    view.SetStore(root.get());
    const QImage shot = Shot();

    EXPECT_EQ(IconInRow(shot, RowOf(one), TopLevelIcon), IdxN1);
    EXPECT_EQ(IconInRow(shot, RowOf(four), TopLevelIcon), IdxN4);
    EXPECT_EQ(IconInRow(shot, RowOf(five), TopLevelIcon), IdxNote);
    const int folderRow = RowOf(two);
    EXPECT_EQ(IconInRow(shot, folderRow, TopLevelIcon), IdxN2);
    EXPECT_TRUE(TextInRow(shot, folderRow, TopLevelIcon + 20, Spaced("2 second"), TitleFont(true)));
    EXPECT_TRUE(CountInRow(shot, folderRow, 1));
}

TEST_F(TVMTreeViewPaintTest, TheSpecialFoldersShowTheirIconsAndCyrillicTitles) {
    TVestamoorFile* file = root->NewFile();
    file->SetText("Stored");
    view.SetStore(root.get());
    const QImage shot = Shot();
    EXPECT_EQ(IconInRow(shot, RowOf(file), TopLevelIcon), IdxVMF);
    EXPECT_EQ(IconInRow(shot, RowOf(root->SearchResult()), TopLevelIcon), IdxSearch);
    EXPECT_EQ(IconInRow(shot, RowOf(root->Printer()), TopLevelIcon), IdxPrinter);
    EXPECT_EQ(IconInRow(shot, RowOf(root->Clipboard()), TopLevelIcon), IdxClipboard);
    EXPECT_EQ(IconInRow(shot, RowOf(root->Trash()), TopLevelIcon), IdxTrash);

    // The titles are Windows-1251 bytes; on the screen they are the Cyrillic words.
    const int title = TopLevelIcon + 20;
    EXPECT_TRUE(TextInRow(shot, RowOf(root->Printer()), title, QStringLiteral(" Принтер "),
                          TitleFont(true)));
    EXPECT_TRUE(TextInRow(shot, RowOf(root->Trash()), title, QStringLiteral(" Удаленные "),
                          TitleFont(true)));
}

TEST_F(TVMTreeViewPaintTest, AnEmptyTitleIsTwoSpacesWithTheKindsIcon) {
    TVMNote* blank = AddNote(root.get(), "");
    view.SetStore(root.get());
    const int row = RowOf(blank);
    view.SetItemIndex(row);
    const QImage shot = Shot();
    EXPECT_EQ(IconInRow(shot, row, TopLevelIcon, Item), IdxNote);
    const int title = TopLevelIcon + 20;
    const int width = TextWidth(QStringLiteral("  "), TitleFont(false));
    const int middle = RowRect(row).Top + 8;
    EXPECT_EQ(PixelAt(shot, title, middle), Rgb(Sel));
    EXPECT_EQ(PixelAt(shot, title + width - 1, middle), Rgb(Sel));
    EXPECT_EQ(PixelAt(shot, title + width, middle), Rgb(Color));
}

TEST_F(TVMTreeViewPaintTest, BothPathsPaintTheSamePixels) {
    TVMFolder* f = AddFolder(root.get(), "Folder");
    AddNote(AddFolder(f, "Inner"), "deep");
    AddNote(f, "alias note");
    AddNote(root.get(), "3 labelled");
    view.SetItalic(true);
    view.SetStore(root.get());
    view.Expand(1);
    view.Expand(2);
    view.SetItemIndex(2);

    ASSERT_TRUE(view.OffScreen());
    const QImage offScreen = Shot();
    view.SetOffScreen(false);
    const QImage direct = Shot();
    EXPECT_EQ(offScreen, direct);
    EXPECT_EQ(IconInRow(direct, 2, TopLevelIcon + 20, Item), IdxFolder);
}

TEST_F(TVMTreeViewPaintTest, BothPathsCutEveryRowHeightAtTheRowsEdges) {
    // Rows shorter than an icon or a title: the last row's parts must not reach the empty area
    // below the rows on either path.
    TVMFolder* f = AddFolder(root.get(), "Folder");
    AddNote(f, "a note with a long title");
    AddNote(root.get(), "3 labelled");
    view.SetStore(root.get());
    view.Expand(RowOf(f));
    view.SetItemIndex(RowOf(f));
    for (int height = 8; height <= 40; ++height) {
        view.SetItemHeight(height);
        view.SetOffScreen(true);
        const QImage offScreen = Shot();
        view.SetOffScreen(false);
        const QImage direct = Shot();
        EXPECT_EQ(offScreen, direct) << "rows " << height << " high";
        const int below = RowRect(view.Count() - 1).Bottom;
        const TRect empty{0, below, 250, below + 30};
        EXPECT_FALSE(AnyPixelOf(direct, empty, Text)) << height;
        EXPECT_FALSE(AnyPixelOf(direct, empty, SlotColor(IdxNote))) << height;
        EXPECT_FALSE(AnyPixelOf(direct, empty, SlotColor(IdxN3))) << height;
    }
}

TEST_F(TVMTreeViewPaintTest, OnAHighDpiDeviceBothPathsPaintTheSamePixels) {
    TVMFolder* f = AddFolder(root.get(), "Folder");
    AddNote(AddFolder(f, "Inner"), "deep");
    AddNote(f, "alias note");
    view.SetStore(root.get());
    view.Expand(1);
    view.SetItemIndex(2);
    for (const qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
        for (const int height : {13, 19}) {
            view.SetItemHeight(height);
            view.SetOffScreen(true);
            const QImage offScreen = Rendered(ratio);
            view.SetOffScreen(false);
            const QImage direct = Rendered(ratio);
            EXPECT_EQ(offScreen, direct) << "ratio " << ratio << ", rows " << height << " high";
        }
    }
}

TEST_F(TVMTreeViewPaintTest, AtTwiceTheResolutionEveryPixelRuleHoldsInLogicalPixels) {
    TVMFolder* f = AddFolder(root.get(), "Folder");
    AddNote(f, "x");
    view.SetStore(root.get());
    view.SetItemIndex(1);
    for (const bool offScreen : {true, false}) {
        view.SetOffScreen(offScreen);
        const QImage shot = Rendered(2);
        const TRect row = RowRect(1);
        // The icon is the test picture with every pixel doubled: 32 x 32 device pixels.
        const QImage icon = shot.copy(2 * TopLevelIcon, 2 * (row.Top + 1), 32, 32);
        const QImage expected = Rendered(1)
                                    .copy(TopLevelIcon, row.Top + 1, 16, 16)
                                    .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_EQ(icon.convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32))
            << offScreen;
        // The black column and ColorLine's line are one logical pixel: two device pixels.
        const int right = 2 * row.Right;
        for (const int y : {2 * row.Top, 2 * row.Bottom - 1}) {
            EXPECT_EQ(PixelAt(shot, right - 1, y), Rgb(clBlack)) << offScreen;
            EXPECT_EQ(PixelAt(shot, right - 2, y - 1 + (y == 2 * row.Top ? 1 : 0)), Rgb(clBlack));
            EXPECT_NE(PixelAt(shot, right - 3, 2 * row.Top + 8), Rgb(clBlack));
        }
        for (const int y : {2 * row.Bottom - 2, 2 * row.Bottom - 1}) {
            EXPECT_EQ(PixelAt(shot, 10, y), Rgb(Line)) << offScreen;
        }
        EXPECT_NE(PixelAt(shot, 10, 2 * row.Bottom - 3), Rgb(Line));
        // The title's box of ColorSel starts at logical x 44, device x 88.
        EXPECT_EQ(PixelAt(shot, 87, 2 * row.Top + 16), Rgb(Color));
        EXPECT_EQ(PixelAt(shot, 88, 2 * row.Top + 16), Rgb(Sel));
    }
}

TEST_F(TVMTreeViewPaintTest, AllViewsShareOneRowBufferThatFollowsTheRowSize) {
    TVMTreeView other(&form);
    other.setGeometry(0, 0, 250, 100);
    other.SetBorderStyle(bsNone);
    other.SetItemHeight(19);
    other.show();
    view.SetStore(root.get());
    other.SetStore(root.get());

    Shot();
    const TBitmap* buffer = TRowBuffer::Current();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->Width(), 250);
    EXPECT_EQ(buffer->Height(), 19);
    other.viewport()->grab();
    EXPECT_EQ(TRowBuffer::Current(), buffer);

    other.SetItemHeight(21);
    other.viewport()->grab();
    ASSERT_NE(TRowBuffer::Current(), nullptr);
    EXPECT_EQ(TRowBuffer::Current()->Height(), 21);
}

TEST_F(TVMTreeViewPaintTest, TheGlyphsCachedAfterTheFirstPaintChangeNoPixelOfTheRows) {
    // The rows do not fill their background here, so that a row painted off screen shows what
    // the row before it left in the shared row buffer: letters that the glyph cache's warm-up
    // wrote there, or a canvas it left otherwise than it found it, would show.
    TVMFolder* f = AddFolder(root.get(), "\xCF\xE0\xEF\xEA\xE0");
    AddNote(f, "\xC7\xE0\xEC\xE5\xF2\xEA\xE0 \xB9 1");
    AddNote(root.get(), "Note");
    for (const bool offScreen : {true, false}) {
        TVMTreeView fresh(&form);
        fresh.setGeometry(0, 0, 250, 100);
        fresh.SetBorderStyle(bsNone);
        fresh.SetItemHeight(19);
        fresh.SetFont(view.Font());
        AssignTestPictures(fresh);
        fresh.SetOffScreen(offScreen);
        fresh.SetOffFillRect(true);
        fresh.SetStore(root.get());
        const auto folderRow = std::find(fresh.Rows().begin(), fresh.Rows().end(), f);
        ASSERT_NE(folderRow, fresh.Rows().end());
        const int row = static_cast<int>(folderRow - fresh.Rows().begin());
        fresh.Expand(row);
        fresh.SetItemIndex(row + 1);
        // The first paint posts the warm-up; the second, before it runs, shows the rows over
        // what the first left, as every later paint does.
        fresh.viewport()->grab();
        const QImage before = fresh.viewport()->grab().toImage();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(fresh.viewport()->grab().toImage(), before) << "off screen " << offScreen;
    }
}

// The image list.

class TVMTreeViewImagesTest : public TVMTreeViewPaintTest {
protected:
    /// What DrawImage leaves on a bitmap prefilled with a colour that no image list uses.
    QImage Drawn(int slot) {
        TBitmap target(16, 16);
        // With this colour below, a transparent pixel that comes out in Color was painted by the
        // image list and not just left as it was.
        target.Canvas().Brush().SetColor(RGB(1, 2, 3));
        target.Canvas().FillRect(TRect{0, 0, 16, 16});
        view.DrawImage(slot, 0, 0, target.Canvas(), dsNormal);
        target.Canvas().Release();
        // A deep copy, because the bitmap goes away when the function returns.
        return target.Image().copy();
    }
    /// The slot whose test picture DrawItemIcon shows for `item`.
    int DrawnIcon(TVMNote* item) {
        TBitmap target(16, 16);
        view.DrawItemIcon(item, 0, 0, target.Canvas(), dsNormal);
        target.Canvas().Release();
        return IconAt(target.Image(), 0, 0, Color);
    }
};

TEST_F(TVMTreeViewImagesTest, ThePicturesMaskTheirBottomLeftColourOrFallBackToTheSquare) {
    TBitmap masked;
    QImage picture = TestPicture(IdxFolder);
    for (const QPoint p : {QPoint(5, 5), QPoint(15, 0), QPoint(7, 12)}) {
        picture.setPixel(p, Rgb(MaskColor));
    }
    masked.SetImage(picture);
    view.SetImgFolder(masked);
    view.SetImgNote(TBitmap(32, 32));
    view.SetImgVM(TBitmap());
    view.SetStore(root.get());

    const QImage folder = Drawn(IdxFolder);
    for (const QPoint p : {QPoint(0, 15), QPoint(5, 5), QPoint(15, 0), QPoint(7, 12)}) {
        EXPECT_EQ(PixelAt(folder, p.x(), p.y()), Rgb(Color)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(PixelAt(folder, 6, 5), Rgb(SlotColor(IdxFolder)));
    EXPECT_TRUE(FallbackAt(Drawn(IdxNote), 0, 0, Color));
    EXPECT_TRUE(FallbackAt(Drawn(IdxVM), 0, 0, Color));
    EXPECT_TRUE(FallbackAt(view.FallbackImage().Image(), 0, 0, clWhite));
}

TEST_F(TVMTreeViewImagesTest, PicturesAssignedAfterBindingAreNotShown) {
    TBitmap later;
    later.SetImage(TestPicture(IdxTrash));
    view.SetStore(root.get());
    view.SetImgFolder(later);
    view.Rebuild();
    EXPECT_EQ(view.ImgFolder().Pixel(5, 5), SlotColor(IdxTrash));
    EXPECT_EQ(IconAt(Drawn(IdxFolder), 0, 0, Color), IdxFolder);
    // Nor does a new ColorItem reach the list before the next Rebuild.
    view.SetColorItem(clRed);
    EXPECT_EQ(view.Images()->BlendColor(), Item);
    view.Rebuild();
    EXPECT_EQ(view.Images()->BlendColor(), clRed);
}

TEST_F(TVMTreeViewImagesTest, TheIconFollowsTheKindAndThenTheTitlesFirstDigit) {
    struct TCase {
        TVMNote* Item;
        int Slot;
    };
    TVMFolder* folder = AddFolder(root.get(), "plain");
    TVMSearchFolder* retitled = new TVMSearchFolder(root.get());
    retitled->SetText(std::string(PrinterTitle) + " ");
    TVMFolder* namedClipboard = AddFolder(root.get(), ClipboardTitle);
    TVestamoorFile* file = root->NewFile();
    TVestamoorFile* labelledFile = root->NewFile();
    labelledFile->SetText("3 stored");
    root->Trash()->SetText("4 thrown away");

    TVMTreeView unbound;
    TBitmap untouched(16, 16);
    unbound.DrawItemIcon(folder, 0, 0, untouched.Canvas(), dsNormal);
    unbound.DrawImage(IdxFolder, 0, 0, untouched.Canvas(), dsNormal);
    untouched.Canvas().Release();
    EXPECT_EQ(untouched.Pixel(8, 8), clWhite);

    view.SetStore(root.get());
    const TCase cases[] = {
        {AddNote(folder, "note"), IdxNote},
        {AddNote(folder, ""), IdxNote},
        {AddNote(folder, "1"), IdxN1},
        {AddNote(folder, "5 no label"), IdxNote},
        {AddNote(folder, "0 no label"), IdxNote},
        {folder, IdxFolder},
        {AddFolder(folder, "2 labelled"), IdxN2},
        {file, IdxVMF},
        {labelledFile, IdxN3},
        {root->Trash(), IdxN4},
        {root->SearchResult(), IdxSearch},
        {root->Printer(), IdxPrinter},
        {root->Clipboard(), IdxClipboard},
        {retitled, IdxSearch},
        {namedClipboard, IdxFolder},
        {root.get(), IdxVM},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(DrawnIcon(c.Item), c.Slot) << c.Item->Title();
    }
}

}  // namespace
