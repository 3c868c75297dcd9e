/*
 * Plays small metafiles built in memory and checks the pixels of the images they give. The tests
 * write their records with TEmfBuilder, render the bytes with Metafile::RenderEmf and then probe
 * single pixels, count dark ones in a rectangle or compare the four quarters of the picture. The
 * helpers at the top write the parameters that many records share. Records act in the order they
 * are added, so an object is created before it is selected and selected before the shape that uses
 * it. The last test feeds damaged bytes and expects an exception instead of an image.
 */
#include <gtest/gtest.h>

#include <QTransform>
#include <functional>

#include "metafile/Metafile.h"
#include "platform/EInvalidGraphic.h"
#include "tests/metafile/EmfRecords.h"
#include "tests/metafile/MetafileTestSupport.h"
#include "tests/metafile/TEmfBuilder.h"

namespace {

// The edges are written as they are given, with no QRect in between, whose right and bottom would
// come out one less. Rect(0, 0, 0, 0) also serves as the bounds field that many drawing records
// begin with.
TRecordBytes Rect(int left, int top, int right, int bottom) {
    TRecordBytes r;
    r.I32(left).I32(top).I32(right).I32(bottom);
    return r;
}

TRecordBytes Point(int x, int y) {
    return TRecordBytes().I32(x).I32(y);
}

// Serves for any record that begins with one 32-bit number, so modes, alignments and directions
// are written with it as well as object indices.
TRecordBytes Index(uint32_t index) {
    return TRecordBytes().U32(index);
}

// Creates the brush without selecting it. The builder is handed back so that the caller can chain
// the SelectObject record, without which later shapes keep the old brush.
TEmfBuilder& Brush(TEmfBuilder& emf, uint32_t index, uint8_t r, uint8_t g, uint8_t b) {
    return emf.Record(Emf::CreateBrushIndirect,
                      TRecordBytes().U32(index).U32(0).Color(r, g, b).U32(0));
}

// A 100 x 100 picture drawing with no pen and a brush of the colour given, selected as object 1.
TEmfBuilder Square(uint8_t r, uint8_t g, uint8_t b) {
    TEmfBuilder emf(100, 100);
    emf.Record(Emf::SelectObject, Index(Emf::StockNullPen));
    Brush(emf, 1, r, g, b).Record(Emf::SelectObject, Index(1));
    return emf;
}

// Qt and GDI both multiply a row vector by the matrix, so the six numbers go out in Qt's own order
// with nothing transposed: x' = x * m11 + y * m21 + dx.
TRecordBytes XForm(const QTransform& t) {
    TRecordBytes x;
    x.F32(t.m11()).F32(t.m12()).F32(t.m21()).F32(t.m22()).F32(t.dx()).F32(t.dy());
    return x;
}

// Which quarters of a 100 x 100 image are filled with the colour, in the order top left, top
// right, bottom left, bottom right.
std::array<bool, 4> Quarters(const QImage& image, const QColor& color) {
    // One pixel in the middle of each quarter stands for the whole of it, so a shape that covers a
    // corner but stops short of the middle counts as not filled.
    return {Near(image, 25, 25, color), Near(image, 75, 25, color), Near(image, 25, 75, color),
            Near(image, 75, 75, color)};
}

TEST(TEmfPlayerTest, DrawsEllipseAndText) {
    TEmfBuilder emf(200, 100);
    Brush(emf, 1, 0, 0, 255).Record(Emf::SelectObject, Index(1));
    emf.Record(Emf::SelectObject, Index(Emf::StockNullPen));
    emf.Record(Emf::Ellipse, Rect(10, 10, 90, 90));
    emf.Record(Emf::ExtCreateFontIndirectW, EmfFontRecord(2, -40, 0, "Arial", 700))
        .Record(Emf::SelectObject, Index(2));
    emf.Record(Emf::SetBkMode, Index(1)).Record(Emf::SetTextColor, TRecordBytes().Color(0, 0, 0));
    TRecordBytes text;
    // The parameters of a text record: bounds, graphics mode, two scales, then the reference
    // point, character count, offset of the string, options, rectangle and offset of the spacing.
    // The string begins at 8 + 16 + 4 + 8 + 8 + 4 + 4 + 4 + 16 + 4 = 76 bytes from the start of
    // the record.
    text.Raw(Rect(0, 0, 0, 0).Bytes()).U32(1).F32(1).F32(1);
    text.Raw(Point(110, 30).Bytes()).U32(2).U32(76).U32(0).Raw(Rect(0, 0, 0, 0).Bytes()).U32(0);
    text.Utf16(QStringLiteral("ЖЖ"));
    emf.Record(Emf::ExtTextOutW, text);

    const QImage image = Metafile::RenderEmf(emf.Bytes());
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_TRUE(Near(image, 50, 50, Qt::blue));
    // This pixel is inside the ellipse's box but about 51 pixels from its centre, beyond the
    // radius of 40, so a plain rectangle would fail here.
    EXPECT_TRUE(Near(image, 14, 14, Qt::white));
    EXPECT_TRUE(Near(image, 50, 95, Qt::white));
    EXPECT_GT(DarkPixels(image, QRect(110, 30, 80, 50)), 300);
    // The text hangs from its reference point at y = 30, the default alignment being left and top.
    // Ink above row 28 or from row 80 down would mean that it was placed by its baseline or drawn
    // in the wrong size.
    EXPECT_EQ(DarkPixels(image, QRect(100, 0, 100, 28)), 0);
    EXPECT_EQ(DarkPixels(image, QRect(100, 80, 100, 20)), 0);
}

// A shape drawn while the background mode was still opaque must not leave that mode behind for
// text drawn after the mode turned transparent: the spaced characters show no background box.
TEST(TEmfPlayerTest, TransparentTextKeepsWhatIsBehindItAfterAnOpaqueShape) {
    TEmfBuilder emf(200, 100);
    Brush(emf, 1, 0, 0, 255).Record(Emf::SelectObject, Index(1));
    emf.Record(Emf::SelectObject, Index(Emf::StockNullPen));
    // The mode has not been set yet, so this shape is drawn under the default, which is opaque. It
    // has to come before SetBkMode for the test to mean anything.
    emf.Record(Emf::Rectangle, Rect(0, 0, 200, 100));
    emf.Record(Emf::ExtCreateFontIndirectW, EmfFontRecord(2, -40, 0, "Arial", 400))
        .Record(Emf::SelectObject, Index(2));
    emf.Record(Emf::SetBkMode, Index(1)).Record(Emf::SetTextColor, TRecordBytes().Color(0, 0, 0));
    TRecordBytes text;
    text.Raw(Rect(0, 0, 0, 0).Bytes()).U32(1).F32(1).F32(1);
    // The spacing array starts right after the three 16-bit characters, at 76 + 3 * 2 = 82.
    text.Raw(Point(20, 30).Bytes()).U32(3).U32(76).U32(0).Raw(Rect(0, 0, 0, 0).Bytes()).U32(82);
    text.Utf16(QStringLiteral("lll"));
    // Advances of 40 pixels are far wider than the letter, which leaves gaps where a background
    // box would show. The run spans 3 * 40 = 120 pixels, from x = 20 to 140.
    text.U32(40).U32(40).U32(40);
    emf.Record(Emf::ExtTextOutW, text);

    const QImage image = Metafile::RenderEmf(emf.Bytes());
    EXPECT_GT(DarkPixels(image, QRect(20, 30, 120, 50)), 50);
    // The default background colour is white and the rectangle behind the text is blue, so a
    // single white pixel in the run's area betrays an opaque box.
    for (int y = 30; y < 80; ++y) {
        for (int x = 20; x < 140; ++x) {
            ASSERT_FALSE(Near(image, x, y, Qt::white)) << x << "," << y;
        }
    }
}

// A 200 x 100 picture with "ЖЖ" in 40-pixel Arial at (100, 50), aligned as given.
QImage AlignedText(uint32_t align) {
    TEmfBuilder emf(200, 100);
    emf.Record(Emf::ExtCreateFontIndirectW, EmfFontRecord(1, -40, 0, "Arial", 400))
        .Record(Emf::SelectObject, Index(1));
    emf.Record(Emf::SetBkMode, Index(1)).Record(Emf::SetTextAlign, Index(align));
    TRecordBytes text;
    text.Raw(Rect(0, 0, 0, 0).Bytes()).U32(1).F32(1).F32(1);
    text.Raw(Point(100, 50).Bytes()).U32(2).U32(76).U32(0).Raw(Rect(0, 0, 0, 0).Bytes()).U32(0);
    text.Utf16(QStringLiteral("ЖЖ"));
    // The alignment is state that the text record reads when it is played, so SetTextAlign has to
    // be added before it.
    emf.Record(Emf::ExtTextOutW, text);
    return Metafile::RenderEmf(emf.Bytes());
}

TEST(TEmfPlayerTest, TextAlignmentPlacesTheRunAroundItsReference) {
    struct TCase {
        const char* Name;
        uint32_t Align;
        QRect Inked;
        QRect Empty;
    };
    // The numbers are GDI's alignment flags: 0 is left and top, 2 right, 6 centre, 8 bottom and 24
    // baseline. Empty areas start two or three pixels away from the reference to leave room for
    // smoothed edges. The centred run takes two rows because each row names one inked area: both
    // halves need ink, and none may lie more than 60 pixels from x = 100.
    const TCase cases[] = {
        {"left top", 0, QRect(100, 50, 100, 50), QRect(0, 0, 98, 100)},
        {"left top, nothing above", 0, QRect(100, 50, 100, 50), QRect(0, 0, 200, 48)},
        {"right", 2, QRect(0, 50, 100, 50), QRect(102, 0, 98, 100)},
        {"centre, left half", 6, QRect(50, 50, 50, 50), QRect(0, 0, 40, 100)},
        {"centre, right half", 6, QRect(100, 50, 50, 50), QRect(160, 0, 40, 100)},
        {"bottom", 8, QRect(100, 0, 100, 50), QRect(0, 52, 200, 48)},
        {"baseline", 24, QRect(100, 10, 100, 40), QRect(0, 53, 200, 47)},
    };
    for (const TCase& c : cases) {
        const QImage image = AlignedText(c.Align);
        // Both checks are needed: the ink count fails when the text is missing or lies elsewhere,
        // the empty area when it spills over its reference.
        EXPECT_GT(DarkPixels(image, c.Inked), 100) << c.Name;
        EXPECT_EQ(DarkPixels(image, c.Empty), 0) << c.Name;
    }
}

// The bounding box of the dark pixels of an image.
QRect InkBox(const QImage& image) {
    // A null rectangle united with another gives the other, so the first dark pixel sets the box.
    // An image with no dark pixel returns the null rectangle, which isEmpty() reports.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

TEST(TEmfPlayerTest, TextTurnsWithTheWorldOnlyInTheAdvancedGraphicsMode) {
    // 1 is the compatible graphics mode and 2 the advanced one. The mode travels in the text
    // record itself, so both files are otherwise the same.
    for (const uint32_t mode : {1u, 2u}) {
        TEmfBuilder emf(200, 200);
        emf.Record(Emf::ExtCreateFontIndirectW, EmfFontRecord(1, -30, 0, "Arial", 400))
            .Record(Emf::SelectObject, Index(1));
        emf.Record(Emf::SetBkMode, Index(1));
        // A quarter turn clockwise as seen, about the origin, then moved to the middle.
        emf.Record(Emf::SetWorldTransform, XForm(QTransform(0, 1, -1, 0, 100, 20)));
        // The matrix takes (x, y) to (100 - y, x + 20), so a run that goes right from the origin
        // goes down from (100, 20) once it is turned.
        TRecordBytes text;
        text.Raw(Rect(0, 0, 0, 0).Bytes()).U32(mode).F32(1).F32(1);
        text.Raw(Point(0, 0).Bytes()).U32(5).U32(76).U32(0).Raw(Rect(0, 0, 0, 0).Bytes()).U32(0);
        text.Utf16(QStringLiteral("ЖЖЖЖЖ"));
        emf.Record(Emf::ExtTextOutW, text);
        const QRect ink = InkBox(Metafile::RenderEmf(emf.Bytes()));
        // Without this check an image with no ink would fail below with a size that says little
        // about the cause.
        ASSERT_FALSE(ink.isEmpty()) << mode;
        // Five characters in a row are much longer than they are high. The factor of two tells the
        // direction of the run without relying on the exact widths of the font.
        if (mode == 2) {
            EXPECT_GT(ink.height(), 2 * ink.width()) << ink.width() << "x" << ink.height();
        } else {
            EXPECT_GT(ink.width(), 2 * ink.height()) << ink.width() << "x" << ink.height();
        }
    }
}

TEST(TEmfPlayerTest, FrameAndReferenceDeviceGiveTheImageSize) {
    // A device of 192 pixels per inch: the frame of one inch by half an inch is 192 x 96 of its
    // pixels and 96 x 48 on the screen.
    TEmfBuilder emf = Square(255, 0, 0);
    // Replaces the frame and device that the constructor set but leaves the bounds at 100 x 100,
    // so a size of 96 x 48 can come only from the frame and the device.
    emf.Frame(QRect(0, 0, 2540, 1270), 1920, 1920, 254, 254);
    // 96 device pixels are half an inch, or 48 screen pixels, so the square fills the left half of
    // the image and leaves the right half white.
    emf.Record(Emf::Rectangle, Rect(0, 0, 96, 96));
    const QImage image = Metafile::RenderEmf(emf.Bytes());
    ASSERT_EQ(image.size(), QSize(96, 48));
    EXPECT_TRUE(Near(image, 24, 24, Qt::red));
    EXPECT_TRUE(Near(image, 72, 24, Qt::white));
}

TEST(TEmfPlayerTest, MappingModesAndExtentsPlaceTheDrawing) {
    struct TCase {
        const char* Name;
        // A function rather than a fixed list, so that a case can add as many records as it needs
        // to a builder that already has its brush and pen selected.
        std::function<void(TEmfBuilder&)> Records;
        std::array<bool, 4> Filled;
    };
    // The mode goes first because the extents count only in the isotropic and anisotropic modes;
    // set while a fixed mode is in force, they are ignored.
    const auto window = [](TEmfBuilder& e, int mode, QPoint ext, QPoint vpOrg, QPoint vpExt) {
        e.Record(Emf::SetMapMode, Index(mode));
        e.Record(Emf::SetWindowExtEx, Point(ext.x(), ext.y()));
        e.Record(Emf::SetViewportOrgEx, Point(vpOrg.x(), vpOrg.y()));
        e.Record(Emf::SetViewportExtEx, Point(vpExt.x(), vpExt.y()));
    };
    const TCase cases[] = {
        {"text mode ignores extents",
         [&](TEmfBuilder& e) {
             // If the extents counted, the square would shrink to 50 * 100 / 400 = 12.5 pixels and
             // miss the probe at (25, 25).
             window(e, 1, {400, 400}, {0, 0}, {100, 100});
             e.Record(Emf::Rectangle, Rect(0, 0, 50, 50));
         },
         {true, false, false, false}},
        {"anisotropic halves",
         [&](TEmfBuilder& e) {
             // Across, 200 units fall on 100 pixels; downwards, units and pixels are equal. The
             // rectangle of 200 x 50 units therefore covers the whole upper half.
             window(e, 8, {200, 100}, {0, 0}, {100, 100});
             e.Record(Emf::Rectangle, Rect(0, 0, 200, 50));
         },
         {true, true, false, false}},
        {"anisotropic with y up",
         [&](TEmfBuilder& e) {
             // The viewport starts at the bottom edge and its height is negative, so y lands on
             // 100 - y and units 0 to 50 become rows 100 to 50.
             window(e, 8, {100, 100}, {0, 100}, {100, -100});
             e.Record(Emf::Rectangle, Rect(0, 0, 50, 50));
         },
         {false, false, true, false}},
        {"isotropic keeps units square",
         [&](TEmfBuilder& e) {
             // The scales would be 100 / 100 = 1 across and 100 / 200 = 0.5 downwards. The
             // isotropic mode takes the smaller for both, so the square ends at 50 pixels; the
             // anisotropic mode would fill the top right quarter as well.
             window(e, 7, {100, 200}, {0, 0}, {100, 100});
             e.Record(Emf::Rectangle, Rect(0, 0, 100, 100));
         },
         {true, false, false, false}},
        {"low metric measures tenths of a millimetre upwards",
         [&](TEmfBuilder& e) {
             // 132 tenths of a millimetre are 13.2 / 25.4 * 96, or about 50 pixels. Since y grows
             // upwards in this mode, the square needs a negative bottom to reach into the picture.
             e.Record(Emf::SetMapMode, Index(2));
             e.Record(Emf::Rectangle, Rect(0, 0, 132, -132));
         },
         {true, false, false, false}},
        {"window origin moves the drawing",
         [&](TEmfBuilder& e) {
             // The window's origin is subtracted from each point, so 0 to 50 becomes 50 to 100 in
             // both directions.
             e.Record(Emf::SetWindowOrgEx, Point(-50, -50));
             e.Record(Emf::Rectangle, Rect(0, 0, 50, 50));
         },
         {false, false, false, true}},
    };
    for (const TCase& c : cases) {
        // A new builder for each case, so that no mapping mode or origin carries over from the one
        // before.
        TEmfBuilder emf = Square(0, 0, 255);
        c.Records(emf);
        EXPECT_EQ(Quarters(Metafile::RenderEmf(emf.Bytes()), Qt::blue), c.Filled) << c.Name;
    }
}

TEST(TEmfPlayerTest, WorldTransformAppliesUntilReset) {
    TEmfBuilder emf = Square(0, 0, 255);
    emf.Record(Emf::SetWorldTransform, XForm(QTransform::fromTranslate(50, 50)));
    emf.Record(Emf::Rectangle, Rect(0, 0, 50, 50));
    // A transform that cannot be inverted is refused and the translation stays.
    emf.Record(Emf::SetWorldTransform, XForm(QTransform(0, 0, 0, 0, 10, 10)));
    // With the translation still in force this lands on the bottom left quarter. Had the zero
    // matrix been taken, the rectangle would shrink to the point (10, 10) and that quarter would
    // stay white.
    emf.Record(Emf::Rectangle, Rect(-50, 0, 0, 50));
    // Mode 1 resets the world transform to the identity whatever matrix comes with it, so the next
    // rectangle falls on the top left quarter.
    emf.Record(Emf::ModifyWorldTransform, XForm(QTransform()).U32(1));
    emf.Record(Emf::Rectangle, Rect(0, 0, 50, 50));
    EXPECT_EQ(Quarters(Metafile::RenderEmf(emf.Bytes()), Qt::blue),
              (std::array<bool, 4>{true, false, true, true}));
}

TEST(TEmfPlayerTest, StockObjectsReplaceTheSelection) {
    TEmfBuilder emf = Square(0, 0, 255);
    emf.Record(Emf::SelectObject, Index(Emf::StockBlackBrush));
    emf.Record(Emf::Rectangle, Rect(0, 0, 50, 50));
    emf.Record(Emf::SelectObject, Index(Emf::StockNullBrush));
    // With neither pen nor brush the rectangle leaves no mark, so the top right quarter stays
    // white.
    emf.Record(Emf::Rectangle, Rect(50, 0, 100, 50));
    // A deleted object can no longer be selected; the null brush stays.
    emf.Record(Emf::DeleteObject, Index(1)).Record(Emf::SelectObject, Index(1));
    // If the deleted blue brush could still be selected, this quarter would turn blue and the
    // check for white below would fail.
    emf.Record(Emf::Rectangle, Rect(0, 50, 50, 100));
    const QImage image = Metafile::RenderEmf(emf.Bytes());
    EXPECT_EQ(Quarters(image, Qt::black), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(Quarters(image, Qt::white), (std::array<bool, 4>{false, true, true, true}));
}

TEST(TEmfPlayerTest, ClippingIsPartOfTheSavedState) {
    TEmfBuilder emf = Square(0, 0, 255);
    // The clip is narrowed after the save, so it belongs to the state that RestoreDc throws away.
    emf.Record(Emf::SaveDc).Record(Emf::IntersectClipRect, Rect(0, 0, 50, 100));
    emf.Record(Emf::Rectangle, Rect(0, 0, 100, 50));
    // -1 names the state saved last; positive numbers would count from the first one.
    emf.Record(Emf::RestoreDc, TRecordBytes().I32(-1));
    // This quarter lies wholly outside the clip of x below 50, so it turns blue only if the
    // restore has brought the wider clip back.
    emf.Record(Emf::Rectangle, Rect(50, 50, 100, 100));
    EXPECT_EQ(Quarters(Metafile::RenderEmf(emf.Bytes()), Qt::blue),
              (std::array<bool, 4>{true, false, false, true}));
}

TEST(TEmfPlayerTest, ClipRegionOfRectanglesLimitsDrawingUntilCleared) {
    TEmfBuilder emf = Square(0, 0, 255);
    TRecordBytes region;
    // The region data is 48 bytes: a header of 32 and one rectangle of 16. Mode 5 replaces the
    // clip instead of combining with it. In the header, 1 is the kind (rectangles), the next 1
    // their count and 16 their size in bytes, followed by the bounds.
    region.U32(48).U32(5).U32(32).U32(1).U32(1).U32(16).Raw(Rect(50, 0, 100, 50).Bytes());
    region.Raw(Rect(50, 0, 100, 50).Bytes());
    emf.Record(Emf::ExtSelectClipRgn, region);
    emf.Record(Emf::Rectangle, Rect(0, 0, 100, 50));
    // Replacing the clip with a region of no bytes removes it. The rectangle that follows lies
    // outside the old region and shows that it is gone.
    emf.Record(Emf::ExtSelectClipRgn, TRecordBytes().U32(0).U32(5));
    emf.Record(Emf::Rectangle, Rect(0, 50, 50, 100));
    EXPECT_EQ(Quarters(Metafile::RenderEmf(emf.Bytes()), Qt::blue),
              (std::array<bool, 4>{false, true, true, false}));
}

TEST(TEmfPlayerTest, PathIsFilledOnlyByItsFillRecord) {
    const auto triangle = [] {
        TRecordBytes p;
        p.Raw(Rect(0, 0, 0, 0).Bytes()).U32(4);
        // The corners are (0, 0), (100, 0) and (0, 100), with the first repeated. The long side
        // runs along x + y = 100, so the probed pixels (75, 25) and (25, 75) lie just outside and
        // only the top left quarter counts as filled.
        p.I16(0).I16(0).I16(100).I16(0).I16(0).I16(100).I16(0).I16(0);
        return p;
    };
    TEmfBuilder closed = Square(0, 0, 255);
    // Between BeginPath and EndPath the polygon goes into the path and not onto the picture;
    // FillPath then paints it with the selected brush.
    closed.Record(Emf::BeginPath).Record(Emf::Polygon16, triangle()).Record(Emf::EndPath);
    closed.Record(Emf::FillPath, Rect(0, 0, 0, 0));
    EXPECT_EQ(Quarters(Metafile::RenderEmf(closed.Bytes()), Qt::blue),
              (std::array<bool, 4>{true, false, false, false}));

    // Lines from the current position make one figure, which the fill closes.
    TEmfBuilder lines = Square(0, 0, 255);
    lines.Record(Emf::BeginPath).Record(Emf::MoveToEx, Point(0, 0));
    // The closing side runs from (100, 60) back to (0, 0). At x = 75 it is at y = 45, so the probe
    // at y = 25 is inside; at x = 25 it is at y = 15, so the same row is outside.
    lines.Record(Emf::LineTo, Point(100, 0)).Record(Emf::LineTo, Point(100, 60));
    lines.Record(Emf::EndPath).Record(Emf::FillPath, Rect(0, 0, 0, 0));
    EXPECT_EQ(Quarters(Metafile::RenderEmf(lines.Bytes()), Qt::blue),
              (std::array<bool, 4>{false, true, false, false}));

    TEmfBuilder unfilled = Square(0, 0, 255);
    // The same path with no FillPath: the image has to stay white, which proves that the polygon
    // was not drawn directly.
    unfilled.Record(Emf::BeginPath).Record(Emf::Polygon16, triangle()).Record(Emf::EndPath);
    EXPECT_EQ(Quarters(Metafile::RenderEmf(unfilled.Bytes()), Qt::white),
              (std::array<bool, 4>{true, true, true, true}));
}

// A line drawn after a move starts a figure of its own, whether the figure before it was closed
// or left open: nothing joins the figures of a path.
TEST(TEmfPlayerTest, FiguresOfAPathStayApart) {
    for (const bool closeFirst : {false, true}) {
        TEmfBuilder emf(100, 100);
        emf.Record(Emf::CreatePen, TRecordBytes().U32(1).U32(0).I32(3).I32(0).Color(0, 0, 0));
        emf.Record(Emf::SelectObject, Index(1)).Record(Emf::BeginPath);
        emf.Record(Emf::MoveToEx, Point(10, 20)).Record(Emf::LineTo, Point(40, 20));
        // The third point gives the figure an open side. With two points closing would only go
        // back over the same line, and the two rounds would look alike.
        emf.Record(Emf::LineTo, Point(40, 30));
        if (closeFirst) {
            emf.Record(Emf::CloseFigure);
        }
        emf.Record(Emf::MoveToEx, Point(60, 80)).Record(Emf::LineTo, Point(90, 80));
        emf.Record(Emf::EndPath).Record(Emf::StrokePath, Rect(0, 0, 0, 0));
        const QImage image = Metafile::RenderEmf(emf.Bytes());
        EXPECT_GT(DarkPixels(image, QRect(20, 18, 10, 5)), 0) << closeFirst;
        EXPECT_GT(DarkPixels(image, QRect(70, 78, 10, 5)), 0) << closeFirst;
        // This band lies between the two figures. Any line joining them, from (40, 30) or from the
        // closed figure's start at (10, 20) to (60, 80), would have to cross it.
        EXPECT_EQ(DarkPixels(image, QRect(15, 35, 70, 35)), 0) << closeFirst;
    }
}

// Lines from (10, 20) to (190, 20) in extended pens: a geometric pen with a fixed dash style,
// and user-defined styles, whose lengths are logical units for a pen with a width and pixels for
// a cosmetic one; an odd count of lengths turns over when it starts again.
TEST(TEmfPlayerTest, ExtendedPensDrawTheirDashes) {
    // The values of GDI's pen style bits: the kind of pen, the shape of its ends and the dash
    // style are combined with a bitwise or.
    constexpr uint32_t Geometric = 0x00010000, FlatEnds = 0x00000200, Dash = 1, User = 7;
    const struct {
        const char* Name;
        uint32_t Style;
        uint32_t Width;
        // Dashes and gaps in turn, beginning with a dash.
        std::vector<uint32_t> Lengths;
        // Columns of the image that the line has to mark; those in Empty must stay free. The line
        // starts at x = 10, so lengths of 20 and 10 give dashes at 10 to 30 and 40 to 60 with gaps
        // at 30 to 40 and 60 to 70. A lone length of 8 gives a dash at 10 to 18, a gap at 18 to 26
        // and a dash again at 26 to 34.
        std::vector<int> Inked;
        std::vector<int> Empty;
    } cases[] = {
        {"geometric dashes", Geometric | FlatEnds | Dash, 4, {}, {12}, {28}},
        {"geometric user style", Geometric | FlatEnds | User, 4, {20, 10}, {12, 28, 42}, {35, 65}},
        {"cosmetic user style", User, 0, {6, 2}, {12, 20}, {17, 25}},
        {"odd user style", User, 0, {8}, {13, 29}, {21, 37}},
        // Dashes of no length are dots of the pen's ends, as Java2D, SVG and GDI writers draw
        // dotted lines; with flat ends they are nothing.
        {"dots of round ends", Geometric | User, 6, {0, 20}, {30, 50, 70}, {20, 40, 60}},
        {"dots of square ends", Geometric | 0x100 | User, 6, {0, 20}, {30, 50, 70}, {20, 40, 60}},
        {"dots of flat ends", Geometric | FlatEnds | User, 6, {0, 20}, {}, {20, 30, 40, 50}},
    };
    for (const auto& c : cases) {
        TEmfBuilder emf(200, 40);
        TRecordBytes pen;
        // After the index come four zeros, the offsets and sizes of a pattern bitmap that these
        // pens do not have. Then follow style, width, brush style, colour, hatch and the count of
        // lengths, which has to match the lengths appended below.
        pen.U32(1).U32(0).U32(0).U32(0).U32(0).U32(c.Style).U32(c.Width).U32(0);
        pen.Color(0, 0, 0).U32(0).U32(static_cast<uint32_t>(c.Lengths.size()));
        for (const uint32_t length : c.Lengths) {
            pen.U32(length);
        }
        emf.Record(Emf::ExtCreatePen, pen).Record(Emf::SelectObject, Index(1));
        emf.Record(Emf::MoveToEx, Point(10, 20)).Record(Emf::LineTo, Point(190, 20));
        const QImage image = Metafile::RenderEmf(emf.Bytes());
        for (const int x : c.Inked) {
            // Three rows around the line are enough to find ink, even of a pen one pixel wide.
            EXPECT_GT(DarkPixels(image, QRect(x, 19, 1, 3)), 0) << c.Name << " at " << x;
        }
        for (const int x : c.Empty) {
            // Ten rows are more than the widest pen, which is 6, so an end that bulges into the
            // gap is caught as well.
            EXPECT_EQ(DarkPixels(image, QRect(x, 15, 1, 10)), 0) << c.Name << " at " << x;
        }
    }
}

// A geometric pen is a shape in logical units that the world transform maps with the line:
// stretched twice across and halved upright, a pen 10 units wide draws upright sides 20 pixels
// and level ones 5 pixels thick. Cosmetic pens stay a pixel wide whatever the transform.
TEST(TEmfPlayerTest, GeometricPensAreTransformedWithTheShape) {
    const struct {
        const char* Name;
        QTransform World;
        // The width in logical units, before the transform; 0 stands for the cosmetic pen.
        uint32_t Width;
        int Upright;  // dark pixels across the left side, along row 100
        int Level;    // dark pixels across the top side, along column 100
    } cases[] = {
        {"stretched across, halved upright", QTransform(2, 0, 0, 0.5, 0, 40), 10, 20, 5},
        {"halved across, stretched upright", QTransform(0.5, 0, 0, 2, 40, 0), 10, 5, 20},
        {"uniform", QTransform(2, 0, 0, 2, 0, 0), 5, 10, 10},
        {"a cosmetic pen", QTransform(2, 0, 0, 0.5, 0, 40), 0, 1, 1},
    };
    for (const auto& c : cases) {
        TEmfBuilder emf(200, 200);
        emf.Record(Emf::SetWorldTransform, XForm(c.World));
        // Index(1) begins the parameters and the fields of the pen are appended to it: a solid
        // style, the width as a point whose y is unused, and the colour.
        emf.Record(Emf::CreatePen, Index(1).U32(0).U32(c.Width).U32(0).Color(0, 0, 0));
        emf.Record(Emf::SelectObject, Index(1))
            .Record(Emf::SelectObject, Index(Emf::StockNullBrush));
        // A square whose sides cross row 100 and column 100 of the image.
        const QRect box = c.World.inverted().mapRect(QRect(30, 30, 140, 140));
        // The box was mapped back through the inverse, so whatever the transform, its sides land
        // at 30 and 170 on the image. In the first case it runs from 15 to 85 across and from -20
        // to 260 downwards. One is added because QRect's right and bottom name the last unit
        // inside it.
        emf.Record(Emf::Rectangle, Rect(box.left(), box.top(), box.right() + 1, box.bottom() + 1));
        const QImage image = Metafile::RenderEmf(emf.Bytes());
        // The first 100 pixels of the row cross the left side at 30 but not the right one at 170,
        // so the count is the thickness of one side. A pixel either way is allowed for the edges.
        EXPECT_NEAR(DarkPixels(image, QRect(0, 100, 100, 1)), c.Upright, 1) << c.Name;
        EXPECT_NEAR(DarkPixels(image, QRect(100, 0, 1, 100)), c.Level, 1) << c.Name;
    }
}

TEST(TEmfPlayerTest, PieRunsCounterclockwiseOnTheImageUnlessTheDirectionIsClockwise) {
    // From three o'clock to twelve o'clock: the top right quarter of the circle when drawn
    // counterclockwise, the other three quarters clockwise. With y measured upwards twelve
    // o'clock lies at the larger y, and the pie still turns counterclockwise as seen.
    struct TCase {
        bool Clockwise;
        bool YUp;
    };
    for (const TCase c : {TCase{false, false}, TCase{true, false}, TCase{false, true}}) {
        TEmfBuilder emf = Square(0, 0, 255);
        if (c.Clockwise) {
            // 2 is clockwise. Without this record the direction is counterclockwise, the default.
            emf.Record(Emf::SetArcDirection, Index(2));
        }
        if (c.YUp) {
            // The same flip as in the mapping test: row = 100 - y.
            emf.Record(Emf::SetMapMode, Index(8)).Record(Emf::SetWindowExtEx, Point(100, 100));
            emf.Record(Emf::SetViewportOrgEx, Point(0, 100));
            emf.Record(Emf::SetViewportExtEx, Point(100, -100));
        }
        TRecordBytes pie = Rect(0, 0, 100, 100);
        // The two points only give the directions of the start and the end from the centre at (50,
        // 50). Three o'clock is (100, 50) either way up, but twelve o'clock is y = 0 or y = 100
        // depending on the way y runs.
        pie.Raw(Point(100, 50).Bytes()).Raw(Point(50, c.YUp ? 100 : 0).Bytes());
        emf.Record(Emf::Pie, pie);
        const QImage image = Metafile::RenderEmf(emf.Bytes());
        // The first pixel lies in the top right quarter and the second in the bottom left, so each
        // case expects exactly one of them to be blue.
        EXPECT_EQ(Near(image, 70, 30, Qt::blue), !c.Clockwise) << c.Clockwise << c.YUp;
        EXPECT_EQ(Near(image, 30, 70, Qt::blue), c.Clockwise) << c.Clockwise << c.YUp;
    }
}

TEST(TEmfPlayerTest, BezierCurvesBendTowardsTheirControlPoints) {
    TEmfBuilder emf(100, 100);
    emf.Record(Emf::CreatePen, TRecordBytes().U32(1).U32(0).I32(4).I32(0).Color(0, 0, 0));
    emf.Record(Emf::SelectObject, Index(1));
    TRecordBytes curve;
    curve.Raw(Rect(0, 0, 0, 0).Bytes()).U32(4);
    // The curve runs from (10, 50) to (90, 50) with both control points at y = 10. Halfway along
    // it is at 50 - 0.75 * 40 = 20, the row that the check below looks around.
    curve.I16(10).I16(50).I16(10).I16(10).I16(90).I16(10).I16(90).I16(50);
    emf.Record(Emf::PolyBezier16, curve);
    const QImage image = Metafile::RenderEmf(emf.Bytes());
    // The curve's top lies three quarters of the way to the control points' line.
    EXPECT_GT(DarkPixels(image, QRect(48, 18, 5, 5)), 0);
    // Ink in rows 8 to 12 would mean that the control points were joined by straight lines.
    EXPECT_EQ(DarkPixels(image, QRect(30, 8, 40, 5)), 0);
}

TEST(TEmfPlayerTest, DrawsBitmapsAndBrushFills) {
    const TRecordBytes dib = FourColourDib();
    TEmfBuilder emf(100, 100);
    TRecordBytes stretch;
    stretch.Raw(Rect(0, 0, 0, 0).Bytes()).Raw(Point(0, 0).Bytes()).Raw(Point(0, 0).Bytes());
    // The fixed part of the record is 80 bytes long, counted from its start, so the bitmap's
    // header of 40 bytes begins at 80 and its 16 bytes of pixels at 120. The last number is the
    // raster operation that copies the source.
    stretch.Raw(Point(2, 2).Bytes()).U32(80).U32(40).U32(120).U32(16).U32(0).U32(0x00CC0020);
    stretch.Raw(Point(100, 100).Bytes()).Raw(dib.Bytes());
    emf.Record(Emf::StretchDiBits, stretch);
    // A BitBlt without a source bitmap fills with the brush: here the bottom right quarter.
    Brush(emf, 1, 0, 0, 0).Record(Emf::SelectObject, Index(1));
    TRecordBytes fill;
    fill.Raw(Rect(0, 0, 0, 0).Bytes()).Raw(Point(50, 50).Bytes()).Raw(Point(50, 50).Bytes());
    // This raster operation paints the brush alone. The 28 zero bytes are the source's transform
    // and background colour, and the zero offsets and sizes after them say that there is no
    // bitmap.
    fill.U32(0x00F00021).Raw(Point(0, 0).Bytes()).Raw(QByteArray(28, '\0'));
    fill.U32(0).U32(0).U32(0).U32(0).U32(0);
    emf.Record(Emf::BitBlt, fill);

    const QImage image = Metafile::RenderEmf(emf.Bytes());
    EXPECT_TRUE(Near(image, 20, 20, Qt::red));
    EXPECT_TRUE(Near(image, 80, 20, Qt::white));
    EXPECT_TRUE(Near(image, 20, 80, Qt::blue));
    // The fill comes after the bitmap and covers its fourth pixel, so black here also shows that
    // the records were played in order.
    EXPECT_TRUE(Near(image, 80, 80, Qt::black));
}

// The monochrome brush that chart tools fill bars with: an 8 x 8 one-bit bitmap of vertical
// stripes with no colour table, its pixels of 0 drawn in the text colour and those of 1 in the
// background colour of the moment it fills.
TEST(TEmfPlayerTest, MonochromeBrushesTakeTheTextAndBackgroundColours) {
    TEmfBuilder emf = Square(0, 0, 0);
    TRecordBytes mono;
    // The bitmap's header starts at 8 + 6 * 4 = 32 and its pixels at 32 + 40 = 72. They take 8
    // rows of 4 bytes, 32 in all, since each row of a bitmap is padded to 32 bits.
    mono.U32(2).U32(Emf::DibPaletteIndices).U32(32).U32(40).U32(72).U32(32);
    mono.U32(40).I32(8).I32(8).U16(1).U16(1).U32(0).U32(32).I32(0).I32(0).U32(0).U32(0);
    for (int row = 0; row < 8; ++row) {
        // 0xAA is 10101010 in binary with the leftmost pixel in the highest bit, so even columns
        // are 1 and odd ones 0. The other three bytes are padding.
        mono.U8(0xAA).U8(0).U16(0);
    }
    emf.Record(Emf::CreateMonoBrush, mono).Record(Emf::SelectObject, Index(2));
    emf.Record(Emf::SetTextColor, TRecordBytes().Color(255, 0, 0));
    emf.Record(Emf::SetBkColor, TRecordBytes().Color(255, 255, 0));
    emf.Record(Emf::Rectangle, Rect(0, 0, 100, 50));
    // The brush is neither made nor selected again. Only the text colour changes, so blue stripes
    // in the lower half show that the colours are looked up when the brush fills, not when it is
    // created.
    emf.Record(Emf::SetTextColor, TRecordBytes().Color(0, 0, 255));
    emf.Record(Emf::Rectangle, Rect(0, 50, 100, 100));
    const QImage image = Metafile::RenderEmf(emf.Bytes());
    // Column 20 is even and takes the background colour; its neighbour is odd and takes the text
    // colour.
    EXPECT_TRUE(Near(image, 20, 20, Qt::yellow));
    EXPECT_TRUE(Near(image, 21, 20, Qt::red));
    EXPECT_TRUE(Near(image, 20, 70, Qt::yellow));
    EXPECT_TRUE(Near(image, 21, 70, Qt::blue));
}

// A 2 x 1 bitmap of palette indices stretched over the picture: without a palette of its own the
// file draws with the stock one, whose colour 13 is red and 16 blue; once it selects its own
// palette, the indices are that palette's.
TEST(TEmfPlayerTest, BitmapsOfPaletteIndicesTakeTheSelectedPalettesColours) {
    const auto stretch = [] {
        TRecordBytes s;
        s.Raw(Rect(0, 0, 0, 0).Bytes()).Raw(Point(0, 0).Bytes()).Raw(Point(0, 0).Bytes());
        s.Raw(Point(2, 1).Bytes()).U32(80).U32(40).U32(120).U32(4);
        s.U32(Emf::DibPaletteIndices).U32(0x00CC0020).Raw(Point(100, 100).Bytes());
        // Eight bits to a pixel and no colour table: the pixels begin at 120, straight after the
        // 40 bytes of header, so their colours have to come from the selected palette.
        s.U32(40).I32(2).I32(1).U16(1).U16(8).U32(0).U32(4).I32(0).I32(0).U32(0).U32(0);
        // Two indices and two bytes of padding make up the single row of 4 bytes.
        return s.U8(13).U8(16).U16(0);
    };
    TEmfBuilder stock(100, 100);
    stock.Record(Emf::StretchDiBits, stretch());
    const QImage stockImage = Metafile::RenderEmf(stock.Bytes());
    EXPECT_TRUE(Near(stockImage, 25, 50, Qt::red));
    EXPECT_TRUE(Near(stockImage, 75, 50, Qt::blue));

    TEmfBuilder own(100, 100);
    TRecordBytes palette;
    // 17 entries, just enough for index 16 to exist.
    palette.U32(1).U16(0x300).U16(17);
    for (int i = 0; i < 17; ++i) {
        // Each entry is green in proportion to its index, so the shade on the image tells which
        // entry was used: 13 gives 195 and 16 gives 240.
        palette.U8(0).U8(static_cast<uint8_t>(i * 15)).U8(0).U8(0);
    }
    own.Record(Emf::CreatePalette, palette).Record(Emf::SelectPalette, Index(1));
    own.Record(Emf::StretchDiBits, stretch());
    const QImage ownImage = Metafile::RenderEmf(own.Bytes());
    EXPECT_TRUE(Near(ownImage, 25, 50, QColor(0, 13 * 15, 0)));
    EXPECT_TRUE(Near(ownImage, 75, 50, QColor(0, 16 * 15, 0)));
}

// The halftone stretch mode smooths a bitmap drawn larger; the default repeats its pixels.
TEST(TEmfPlayerTest, TheHalftoneStretchModeSmoothsBitmaps) {
    for (const bool halftone : {false, true}) {
        TEmfBuilder emf(100, 100);
        if (halftone) {
            // 4 is the halftone mode.
            emf.Record(Emf::SetStretchBltMode, Index(4));
        }
        TRecordBytes stretch;
        stretch.Raw(Rect(0, 0, 0, 0).Bytes()).Raw(Point(0, 0).Bytes()).Raw(Point(0, 0).Bytes());
        stretch.Raw(Point(2, 2).Bytes()).U32(80).U32(40).U32(120).U32(16).U32(0).U32(0x00CC0020);
        stretch.Raw(Point(100, 100).Bytes()).Raw(FourColourDib().Bytes());
        const QImage image = Metafile::RenderEmf(emf.Record(Emf::StretchDiBits, stretch).Bytes());
        // The middle of the first source pixel lies at (25, 25), so this point near the corner is
        // red with or without smoothing.
        EXPECT_TRUE(Near(image, 10, 10, Qt::red)) << halftone;
        // Each source pixel covers 50 pixels. Repeated, the red one reaches column 49; smoothed,
        // column 40 lies between the centres at 25 and 75 and already takes on some of its
        // neighbour's colour.
        EXPECT_EQ(Near(image, 40, 10, Qt::red), !halftone) << halftone;
    }
}

TEST(TEmfPlayerTest, AlphaBlendMixesByTheSourceAlphaAndTheConstantAlpha) {
    struct TCase {
        const char* Name;
        uint32_t Blend;  // operation, flags, constant alpha, alpha format
        uint32_t Pixel;  // alpha, red, green, blue
        QColor Expected;
    };
    // In the first case the constant alpha is 255 and the format 1 makes the pixel's own alpha
    // count, with its colour already multiplied by it: red is 128 + 127 = 255, the others 0 + 127.
    // In the second the format is 0, so the pixel's alpha of 0 is ignored and the constant 128
    // mixes: blue is 128 + 127 = 255, the others 127.
    const TCase cases[] = {
        {"half transparent red pixel", 0x01FF0000, 0x80800000, QColor(255, 127, 127)},
        {"opaque blue pixel at half the constant alpha", 0x00800000, 0x000000FF,
         QColor(127, 127, 255)},
    };
    for (const TCase& c : cases) {
        TEmfBuilder emf(100, 100);
        TRecordBytes blend;
        blend.Raw(Rect(0, 0, 0, 0).Bytes()).Raw(Point(0, 0).Bytes()).Raw(Point(100, 100).Bytes());
        blend.U32(c.Blend).Raw(Point(0, 0).Bytes()).Raw(QByteArray(28, '\0'));
        // The source's size follows the offsets in this record, which makes its fixed part 108
        // bytes: the bitmap's header is at 108 and the one pixel at 148. It is stretched over the
        // whole picture.
        blend.U32(0).U32(108).U32(40).U32(148).U32(4).Raw(Point(1, 1).Bytes());
        blend.U32(40).I32(1).I32(1).U16(1).U16(32).U32(0).U32(4).I32(0).I32(0).U32(0).U32(0);
        blend.U32(c.Pixel);
        emf.Record(Emf::AlphaBlend, blend);
        const QImage image = Metafile::RenderEmf(emf.Bytes());
        EXPECT_TRUE(Near(image, 50, 50, c.Expected))
            << c.Name << ": " << qPrintable(image.pixelColor(50, 50).name());
    }
}

TEST(TEmfPlayerTest, PolyDrawClosesFiguresAndRefusesUnknownPointTypes) {
    const auto polyDraw = [](uint8_t lastType) {
        TEmfBuilder emf(100, 100);
        emf.Record(Emf::CreatePen, TRecordBytes().U32(1).U32(0).I32(3).I32(0).Color(0, 0, 0));
        emf.Record(Emf::SelectObject, Index(1));
        TRecordBytes p = Rect(0, 0, 0, 0);
        // The point types follow the points, one byte each: 6 moves, 2 draws a line, and 1 added
        // to a line's type closes the figure. Three bytes do not fill a 32-bit unit, and Record()
        // pads them.
        p.U32(3).I16(10).I16(10).I16(90).I16(10).I16(90).I16(90).U8(6).U8(2).U8(lastType);
        emf.Record(Emf::PolyDraw16, p);
        return Metafile::RenderEmf(emf.Bytes());
    };
    const QImage closed = polyDraw(0x03);
    // The closing side runs from (90, 90) back to (10, 10) and so passes through (50, 50).
    EXPECT_GT(DarkPixels(closed, QRect(48, 48, 4, 4)), 0);
    EXPECT_GT(DarkPixels(closed, QRect(88, 48, 4, 4)), 0);
    EXPECT_EQ(DarkPixels(closed, QRect(20, 60, 20, 20)), 0);
    // 9 is no valid type. Not even the valid first line may appear, so the types have to be
    // checked before anything is drawn, and the file as a whole still renders.
    EXPECT_EQ(DarkPixels(polyDraw(0x09), QRect(0, 0, 100, 100)), 0);
}

TEST(TEmfPlayerTest, ShapesReachingFarBeyondThePictureShowTheirVisiblePart) {
    TEmfBuilder emf = Square(0, 0, 255);
    TRecordBytes polygon = Rect(0, 0, 0, 0);
    // The coordinates are close to the limits of a signed 32-bit number, and the polygon's height
    // of 4000000000 is beyond them, so a difference of two such values does not fit in an int.
    // Within the picture the shape is simply the half left of x = 50.
    polygon.U32(4).Raw(Point(-2000000000, -2000000000).Bytes()).Raw(Point(50, -2000000000).Bytes());
    polygon.Raw(Point(50, 2000000000).Bytes()).Raw(Point(-2000000000, 2000000000).Bytes());
    emf.Record(Emf::Polygon, polygon);
    // The pen is made after the polygon, which therefore has no outline that could darken the
    // probes.
    emf.Record(Emf::CreatePen, TRecordBytes().U32(2).U32(0).I32(5).I32(0).Color(0, 0, 0));
    emf.Record(Emf::SelectObject, Index(2)).Record(Emf::MoveToEx, Point(-2000000000, 80));
    emf.Record(Emf::LineTo, Point(2000000000, 80));
    const QImage image = Metafile::RenderEmf(emf.Bytes());
    EXPECT_TRUE(Near(image, 25, 40, Qt::blue));
    EXPECT_TRUE(Near(image, 75, 40, Qt::white));
    // The line has to reach both edges of the picture; one end alone could come from a line cut
    // off at the wrong place.
    EXPECT_TRUE(Near(image, 5, 80, Qt::black));
    EXPECT_TRUE(Near(image, 95, 80, Qt::black));
    EXPECT_TRUE(Near(image, 95, 90, Qt::white));
}

TEST(TEmfPlayerTest, SkipsCommentsAndUnknownRecords) {
    TEmfBuilder emf = Square(255, 0, 0);
    emf.Record(Emf::Comment, TRecordBytes().U32(8).U32(0x12345678).U32(0xFFFFFFFF));
    // No record type of the format has the number 200. The player can only step over it by its
    // size field and go on with the next record.
    emf.Record(200, TRecordBytes().U32(43).U32(0xFFFFFFFF));
    emf.Record(Emf::Rectangle, Rect(0, 0, 100, 100));
    EXPECT_TRUE(Near(Metafile::RenderEmf(emf.Bytes()), 50, 50, Qt::red));
}

// The size field is written as given and need not match the parameters, which makes broken sizes
// possible. The damaged record sits between a valid start and a valid end record, so nothing else
// in the file is wrong.
QByteArray WithRecord(uint32_t type, uint32_t size, const TRecordBytes& params) {
    TEmfBuilder emf = Square(255, 0, 0);
    emf.RawRecord(type, size, params);
    return emf.Bytes();
}

// Counts the size from the parameters, for cases where the record is well formed and only its
// contents lie.
QByteArray WithRecord(uint32_t type, const TRecordBytes& params) {
    return Square(255, 0, 0).Record(type, params).Bytes();
}

TEST(TEmfPlayerTest, DamagedFilesFailCleanly) {
    const QByteArray whole = Square(255, 0, 0).Bytes();
    QByteArray badSignature = whole;
    // The signature stands at offset 40 of the header, after the type, the size, the bounds and
    // the frame: 8 + 16 + 16.
    badSignature[40] = 'X';
    TRecordBytes longPolygon = Rect(0, 0, 0, 0);
    // Claims 1000 points but holds one.
    longPolygon.U32(1000).I16(0).I16(0);
    TRecordBytes textOutside = Rect(0, 0, 0, 0);
    // Four characters at offset 5000, far past the end of the record.
    textOutside.U32(1).F32(1).F32(1).Raw(Point(0, 0).Bytes()).U32(4).U32(5000).U32(0);
    textOutside.Raw(Rect(0, 0, 0, 0).Bytes()).U32(0);
    TRecordBytes bitmapOutside = Rect(0, 0, 0, 0);
    bitmapOutside.Raw(Point(0, 0).Bytes()).Raw(Point(0, 0).Bytes()).Raw(Point(2, 2).Bytes());
    // The pixels' offset is close to the largest 32-bit number, so adding a length to it in 32
    // bits comes near to wrapping round to a small value that would pass a check.
    bitmapOutside.U32(80).U32(40).U32(0xFFFFFF00).U32(16).U32(0).U32(0x00CC0020);
    bitmapOutside.Raw(Point(10, 10).Bytes()).Raw(FourColourDib().Bytes().left(40));
    TRecordBytes regionPastItsData;
    // The region claims 1000 rectangles of 16000 bytes in all, while its data is given as 48
    // bytes.
    regionPastItsData.U32(48).U32(5).U32(32).U32(1).U32(1000).U32(16000);

    // The first rows damage the file as a whole, the later ones a single record. The pen with 17
    // lengths holds all of them, so it is their number, one above GDI's limit of 16, that has to
    // be refused and not a lack of data.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"not a metafile", QByteArray(200, 'x')},
        {"bad signature", badSignature},
        {"header only half there", whole.left(60)},
        {"truncated", whole.left(whole.size() - 30)},
        {"without its end record", Square(255, 0, 0).BytesWithoutEnd()},
        {"record size past the end", WithRecord(Emf::Rectangle, 4000, Rect(0, 0, 10, 10))},
        {"record size below the header", WithRecord(Emf::Rectangle, 4, Rect(0, 0, 10, 10))},
        {"record too short for its fields", WithRecord(Emf::Rectangle, TRecordBytes().U32(1))},
        {"polygon longer than its record", WithRecord(Emf::Polygon16, longPolygon)},
        {"text outside its record", WithRecord(Emf::ExtTextOutW, textOutside)},
        {"bitmap outside its record", WithRecord(Emf::StretchDiBits, bitmapOutside)},
        {"clip region past its data", WithRecord(Emf::ExtSelectClipRgn, regionPastItsData)},
        {"pen with more dash lengths than Windows takes",
         WithRecord(Emf::ExtCreatePen, TRecordBytes()
                                           .U32(1)
                                           .U32(0)
                                           .U32(0)
                                           .U32(0)
                                           .U32(0)
                                           .U32(7)
                                           .U32(0)
                                           .U32(0)
                                           .U32(0)
                                           .U32(0)
                                           .U32(17)
                                           .Raw(QByteArray(17 * 4, '\1')))},
        {"pen with dash lengths past its record", WithRecord(Emf::ExtCreatePen, TRecordBytes()
                                                                                    .U32(1)
                                                                                    .U32(0)
                                                                                    .U32(0)
                                                                                    .U32(0)
                                                                                    .U32(0)
                                                                                    .U32(7)
                                                                                    .U32(0)
                                                                                    .U32(0)
                                                                                    .U32(0)
                                                                                    .U32(0)
                                                                                    .U32(4)
                                                                                    .U32(1))},
        {"palette longer than its record",
         WithRecord(Emf::CreatePalette, TRecordBytes().U32(1).U16(0x300).U16(500).U32(0))},
    };
    for (const auto& [name, bytes] : cases) {
        // The type matters as much as the throw: any other exception, or an image, fails the case.
        // EXPECT_THROW lets the loop go on, so one run names all the cases that fail.
        EXPECT_THROW(Metafile::RenderEmf(bytes), EInvalidGraphic) << name;
    }
}

}  // namespace
