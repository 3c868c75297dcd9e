#include "toolkit/TCanvas.h"

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QPainter>

#include <random>
#include <set>
#include <utility>

#include "toolkit/EInvalidOperation.h"
#include "toolkit/ShownText.h"
#include "toolkit/TBitmap.h"

namespace {

using TPixels = std::set<std::pair<int, int>>;

// The pixels of `bitmap` that have `color`.
TPixels PixelsOf(const TBitmap& bitmap, TColor color) {
    TPixels pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.Pixel(x, y) == color) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

TPixels Box(int left, int top, int right, int bottom) {
    TPixels pixels;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            pixels.insert({x, y});
        }
    }
    return pixels;
}

TEST(TCanvasTest, FillRectLeavesOutTheRightAndBottomEdges) {
    TBitmap bitmap(10, 10);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(TRect{2, 3, 5, 7});
    bitmap.Canvas().FillRect(TRect{8, 8, 8, 9});
    EXPECT_EQ(PixelsOf(bitmap, clRed), Box(2, 3, 5, 7));
}

TEST(TCanvasTest, LineToLeavesOutItsEndPoint) {
    struct TCase {
        TPoint From;
        TPoint To;
        TPixels Expected;
    };
    const TCase cases[] = {
        {{1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {{5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        {{3, 0}, {3, 4}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        {{3, 4}, {3, 0}, {{3, 4}, {3, 3}, {3, 2}, {3, 1}}},
        {{-3, 6}, {2, 6}, {{0, 6}, {1, 6}}},
        {{7, 9}, {7, 5}, {{7, 7}, {7, 6}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{4, 4}, {4, 4}, {}},
    };
    for (const TCase& c : cases) {
        TBitmap bitmap(8, 8);
        bitmap.Canvas().MoveTo(c.From.X, c.From.Y);
        bitmap.Canvas().LineTo(c.To.X, c.To.Y);
        EXPECT_EQ(PixelsOf(bitmap, clBlack), c.Expected)
            << "(" << c.From.X << "," << c.From.Y << ") to (" << c.To.X << "," << c.To.Y << ")";
        EXPECT_EQ(bitmap.Canvas().PenPos(), c.To);
    }
}

TEST(TCanvasTest, RectangleOutlinesItsOutermostPixelsAndFillsTheInside) {
    // The hollow square of a 16 x 16 picture: corners (1, 1) and (14, 14).
    TBitmap bitmap(16, 16);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().SetColor(clRed);
    canvas.Rectangle(1, 1, 14, 14);
    TPixels outline = Box(1, 1, 14, 14);
    for (const auto& p : Box(2, 2, 13, 13)) {
        outline.erase(p);
    }
    EXPECT_EQ(PixelsOf(bitmap, clBlack), outline);
    EXPECT_EQ(PixelsOf(bitmap, clRed), Box(2, 2, 13, 13));

    canvas.Brush().SetStyle(bsClear);
    canvas.Pen().SetColor(clBlue);
    canvas.Rectangle(4, 4, 8, 8);
    EXPECT_EQ(bitmap.Pixel(5, 5), clRed);
    EXPECT_EQ(bitmap.Pixel(7, 7), clBlue);
}

TEST(TCanvasTest, TextSitsOnABoxOfTheBrushColourOnlyWhileTheBrushIsSolid) {
    for (const TBrushStyle style : {bsSolid, bsClear}) {
        TBitmap bitmap(80, 30);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Font().SetColor(clBlue);
        canvas.Brush().SetColor(clRed);
        canvas.Brush().SetStyle(style);
        const QString text = QStringLiteral(" 7 ");
        canvas.TextOut(5, 4, text);
        const int w = canvas.TextWidth(text);
        const int h = canvas.TextHeight(text);
        ASSERT_GT(w, 0);
        const TPixels blue = PixelsOf(bitmap, clBlue);
        const TPixels red = PixelsOf(bitmap, clRed);
        // Every pixel of the glyph has the font colour exactly and lies inside the cell.
        ASSERT_FALSE(blue.empty());
        for (const auto& p : blue) {
            EXPECT_TRUE(Box(5, 4, 5 + w, 4 + h).count(p)) << p.first << "," << p.second;
        }
        if (style == bsSolid) {
            TPixels box = Box(5, 4, 5 + w, 4 + h);
            for (const auto& p : blue) {
                box.erase(p);
            }
            EXPECT_EQ(red, box);
        } else {
            EXPECT_TRUE(red.empty());
        }
        EXPECT_EQ(canvas.PenPos(), (TPoint{5 + w, 4}));
    }
}

namespace {

// A title such as users type: Cyrillic and Latin words, digits, the numero sign, the ellipsis,
// the other signs of the code page and now and then a tab, between one and forty characters.
QString RandomTitle(std::mt19937& random) {
    static const QString letters = QString::fromUtf8(
        "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        "     №…«»—-.,:;!?()\"'‰™§ЂЉЊЋЏђљњћџЎўЈҐЄЇІіґєїј\t");
    QString title;
    const int length = static_cast<int>(random() % 40) + 1;
    for (int i = 0; i < length; ++i) {
        title += letters.at(static_cast<int>(random() % letters.size()));
    }
    return title;
}

struct TTextCase {
    QString Name;
    int Height;
    TFontStyles Style;
    TBrushStyle Brush;
    QString Text;
};

// What a canvas drew before it kept its fonts: a font made afresh for the text, measured,
// a box of the brush colour of the measured width, the text on it, with a tab shown as the
// box that stands for every control character.
int DrawPlainly(QPainter& painter, int x, int y, const TTextCase& c) {
    painter.setFont(TFont(c.Name, c.Height, c.Style).ToQFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const QString shown = ShownText(c.Text);
    const int width = metrics.horizontalAdvance(shown);
    if (c.Brush == bsSolid && width > 0) {
        painter.fillRect(QRect(x, y, width, metrics.height()), ColorToQColor(clYellow));
    }
    painter.setPen(ColorToQColor(clNavy));
    painter.drawText(QPoint(x, y + metrics.ascent()), shown);
    return x + width;
}

}  // namespace

// One canvas draws a long run of titles while its font's name, height and style change from
// one text to the next and its brush goes from solid to clear; every pixel, and the pen
// position after each text, must be what drawing each text plainly with a font made for it
// gives.
TEST(TCanvasTest, TextInAChangingFontHasThePixelsOfPlainDrawing) {
    const QString names[] = {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                             QStringLiteral("Courier New")};
    const TFontStyles styles[] = {
        {}, {fsBold}, {fsItalic}, {fsBold, fsItalic}, {fsUnderline}, {fsStrikeOut}};
    const int heights[] = {8, 11, 13, 16};
    constexpr int Rows = 40;
    constexpr int RowHeight = 22;
    std::mt19937 random(11);
    for (int page = 0; page < 60; ++page) {
        TBitmap drawn(420, Rows * RowHeight);
        TBitmap plain(420, Rows * RowHeight);
        drawn.Canvas().Brush().SetColor(clYellow);
        drawn.Canvas().Font().SetColor(clNavy);
        for (int row = 0; row < Rows; ++row) {
            const TTextCase c{names[random() % 3], heights[random() % 4], styles[random() % 6],
                              random() % 3 == 0 ? bsClear : bsSolid, RandomTitle(random)};
            const int x = static_cast<int>(random() % 20);
            const int y = row * RowHeight + 2;
            TCanvas& canvas = drawn.Canvas();
            canvas.Font().SetName(c.Name);
            canvas.Font().SetHeight(c.Height);
            canvas.Font().SetStyle(c.Style);
            canvas.Brush().SetStyle(c.Brush);
            canvas.TextOut(x, y, c.Text);
            const int end = DrawPlainly(plain.Canvas().Painter(), x, y, c);
            ASSERT_EQ(canvas.PenPos(), (TPoint{end, y})) << c.Text.toStdString();
        }
        drawn.Canvas().Release();
        plain.Canvas().Release();
        ASSERT_EQ(drawn.Image(), plain.Image()) << "page " << page;
    }
}

// A text longer than the surface draws what its visible part draws, on either brush, and the
// pen still ends where the whole text ends, measured only when it is asked for.
TEST(TCanvasTest, ATextLongerThanTheSurfaceDrawsWhatItsVisiblePartDraws) {
    const QString whole(200'000, QLatin1Char('W'));
    for (const TBrushStyle style : {bsSolid, bsClear}) {
        TBitmap drawn(120, 20);
        TBitmap part(120, 20);
        for (TBitmap* bitmap : {&drawn, &part}) {
            bitmap->Canvas().Brush().SetColor(clYellow);
            bitmap->Canvas().Brush().SetStyle(style);
        }
        drawn.Canvas().TextOut(7, 3, whole);
        part.Canvas().TextOut(7, 3, whole.left(40));
        EXPECT_EQ(drawn.Canvas().PenPos(), (TPoint{7 + drawn.Canvas().TextWidth(whole), 3}));
        drawn.Canvas().Release();
        part.Canvas().Release();
        EXPECT_EQ(drawn.Image(), part.Image()) << (style == bsSolid ? "solid" : "clear");
    }
}

// Control characters are drawn, measured and counted in the pen position as the box that
// stands for them.
TEST(TCanvasTest, ControlCharactersAreDrawnAsTheBox) {
    const QString box{QChar(ControlCharacterBox)};
    TBitmap drawn(120, 20);
    TBitmap boxes(120, 20);
    drawn.Canvas().TextOut(2, 2, QString::fromUtf16(u"a\u0000b\tc\u0098d", 7));
    boxes.Canvas().TextOut(2, 2, "a" + box + "b" + box + "c" + box + "d");
    EXPECT_EQ(drawn.Canvas().PenPos(), boxes.Canvas().PenPos());
    EXPECT_EQ(drawn.Canvas().TextWidth(QString(3, QChar(0))),
              boxes.Canvas().TextWidth(box + box + box));
    drawn.Canvas().Release();
    boxes.Canvas().Release();
    EXPECT_EQ(drawn.Image(), boxes.Image());
}

TEST(TCanvasTest, CopyRectCopiesThePixelsOfAnotherCanvas) {
    TBitmap source(6, 4);
    source.Canvas().Brush().SetColor(clGreen);
    source.Canvas().FillRect(TRect{0, 0, 3, 4});
    TBitmap target(10, 10);
    target.Canvas().CopyRect(TRect{4, 5, 10, 9}, source.Canvas(), TRect{0, 0, 6, 4});
    EXPECT_EQ(PixelsOf(target, clGreen), Box(4, 5, 7, 9));
    EXPECT_EQ(PixelsOf(target, clWhite).size(), 100u - 12u);
}

TEST(TCanvasTest, FocusRectInvertsEveryOtherOutlinePixelAndASecondOneRemovesIt) {
    TBitmap bitmap(8, 6);
    const TRect rect{1, 1, 7, 5};
    bitmap.Canvas().DrawFocusRect(rect);
    TPixels expected;
    for (const auto& p : Box(1, 1, 7, 5)) {
        const bool edge = p.first == 1 || p.first == 6 || p.second == 1 || p.second == 4;
        if (edge && (p.first + p.second) % 2 == 0) {
            expected.insert(p);
        }
    }
    EXPECT_EQ(PixelsOf(bitmap, clBlack), expected);
    bitmap.Canvas().DrawFocusRect(rect);
    EXPECT_EQ(PixelsOf(bitmap, clWhite).size(), 48u);
}

TEST(TCanvasTest, DrawingWithoutASurfaceFails) {
    TCanvas canvas;
    EXPECT_FALSE(canvas.CanDraw());
    EXPECT_THROW(canvas.FillRect(TRect{0, 0, 2, 2}), EInvalidOperation);
    EXPECT_GT(canvas.TextWidth("abc"), 0);
}

}  // namespace
