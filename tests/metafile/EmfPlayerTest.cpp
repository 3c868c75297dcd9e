/*
 * Builds small enhanced metafiles record by record in memory, plays them through
 * metafile::RenderEmf and checks single pixels or counts of dark pixels in the image that comes
 * back. The helpers at the top pack the parameters of common records; a test chains them onto a
 * TEmfBuilder, and Bytes() gives the file to render. Record order matters throughout, because
 * objects, modes, transforms and clipping act only on the records that follow. Checks keep a
 * little away from edges, so that smoothing and font differences do not decide the result. The
 * last test feeds damaged files and expects EInvalidGraphic from each.
 */
#include <gtest/gtest.h>

#include <QTransform>
#include <functional>

#include "metafile/Metafile.h"
#include "platform/Exception.h"
#include "tests/metafile/EmfRecords.h"
#include "tests/metafile/MetafileTestSupport.h"
#include "tests/metafile/TEmfBuilder.h"

namespace {

// Packs four signed 32-bit values. Besides real rectangles it supplies the bounds field that many
// drawing records begin with; the tests write zeros there, so the picture may not depend on those
// bounds.
TRecordBytes Rect(int left, int top, int right, int bottom) {
    TRecordBytes r;
    r.I32(left).I32(top).I32(right).I32(bottom);
    return r;
}

TRecordBytes Point(int x, int y) {
    return TRecordBytes().I32(x).I32(y);
}

// Packs one 32-bit value. It serves as an object number and equally as the parameter of records
// that carry a single mode or flag, such as the map mode or the text alignment.
TRecordBytes Index(uint32_t index) {
    return TRecordBytes().U32(index);
}

// Adds a solid brush (style 0) under the object number `index`. It only creates the object:
// nothing is painted with it until a select record names the same number. The builder comes back
// by reference so that this select can be chained on.
TEmfBuilder& Brush(TEmfBuilder& emf, uint32_t index, uint8_t r, uint8_t g, uint8_t b) {
    return emf.Record(emf::kCreateBrushIndirect,
                      TRecordBytes().U32(index).U32(0).Color(r, g, b).U32(0));
}

// A 100 x 100 picture drawing with no pen and a brush of the colour given, selected as object 1.
TEmfBuilder Square(uint8_t r, uint8_t g, uint8_t b) {
    TEmfBuilder emf(100, 100);
    // The null pen keeps outlines out of the picture, so a filled rectangle shows the brush colour
    // alone and its neighbours stay white. Number 1 is taken by the brush from here on; tests that
    // add further objects to this picture start at 2.
    emf.Record(emf::kSelectObject, Index(emf::kStockNullPen));
    Brush(emf, 1, r, g, b).Record(emf::kSelectObject, Index(1));
    return emf;
}

TRecordBytes XForm(const QTransform& t) {
    TRecordBytes x;
    // Qt and the metafile both multiply a row vector by the matrix, so the elements go over in the
    // same order without transposing: x' = m11*x + m21*y + dx and y' = m12*x + m22*y + dy.
    x.F32(t.m11()).F32(t.m12()).F32(t.m21()).F32(t.m22()).F32(t.dx()).F32(t.dy());
    return x;
}

// Which quarters of a 100 x 100 image are filled with the colour, in the order top left, top
// right, bottom left, bottom right.
std::array<bool, 4> Quarters(const QImage& image, const QColor& color) {
    // Each quarter is judged by the one pixel at its centre. A drawing that covers a quarter only
    // partly counts as filled when it reaches that pixel.
    return {Near(image, 25, 25, color), Near(image, 75, 25, color), Near(image, 25, 75, color),
            Near(image, 75, 75, color)};
}

TEST(EmfPlayer, DrawsEllipseAndText) {
    TEmfBuilder emf(200, 100);
    Brush(emf, 1, 0, 0, 255).Record(emf::kSelectObject, Index(1));
    emf.Record(emf::kSelectObject, Index(emf::kStockNullPen));
    emf.Record(emf::kEllipse, Rect(10, 10, 90, 90));
    emf.Record(emf::kExtCreateFontIndirectW, EmfFontRecord(2, -40, 0, "Arial", 700))
        .Record(emf::kSelectObject, Index(2));
    emf.Record(emf::kSetBkMode, Index(1)).Record(emf::kSetTextColor, TRecordBytes().Color(0, 0, 0));
    TRecordBytes text;
    // The parameters of a text record: bounds, graphics mode 1, two scales, then the reference
    // point, the character count, the string's offset, options, a rectangle and the offset of the
    // spacing array. Offsets count from the start of the record: 8 bytes of type and size, 16 of
    // bounds, 12 of mode and scales and 40 up to the string make 76. A spacing offset of 0 goes
    // with no array.
    text.Raw(Rect(0, 0, 0, 0).Bytes()).U32(1).F32(1).F32(1);
    text.Raw(Point(110, 30).Bytes()).U32(2).U32(76).U32(0).Raw(Rect(0, 0, 0, 0).Bytes()).U32(0);
    text.Utf16(QStringLiteral("ЖЖ"));
    emf.Record(emf::kExtTextOutW, text);

    const QImage image = metafile::RenderEmf(emf.Bytes());
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_TRUE(Near(image, 50, 50, Qt::blue));
    // This point lies inside the ellipse's bounding box but outside the curve: it is 36 pixels
    // from the centre in both directions, about 51 in a straight line, against a radius of 40. It
    // tells an ellipse from a filled rectangle.
    EXPECT_TRUE(Near(image, 14, 14, Qt::white));
    EXPECT_TRUE(Near(image, 50, 95, Qt::white));
    EXPECT_GT(DarkPixels(image, QRect(110, 30, 80, 50)), 300);
    EXPECT_EQ(DarkPixels(image, QRect(100, 0, 100, 28)), 0);
    EXPECT_EQ(DarkPixels(image, QRect(100, 80, 100, 20)), 0);
}

// A shape drawn while the background mode was still opaque must not leave that mode behind for
// text drawn after the mode turned transparent: the spaced characters show no background box.
TEST(EmfPlayer, TransparentTextKeepsWhatIsBehindItAfterAnOpaqueShape) {
    TEmfBuilder emf(200, 100);
    Brush(emf, 1, 0, 0, 255).Record(emf::kSelectObject, Index(1));
    emf.Record(emf::kSelectObject, Index(emf::kStockNullPen));
    // The rectangle has to come before the record that sets the background mode, since the case
    // under test is a shape drawn in the opaque default. It also covers the whole picture in blue,
    // so a white text box would stand out.
    emf.Record(emf::kRectangle, Rect(0, 0, 200, 100));
    emf.Record(emf::kExtCreateFontIndirectW, EmfFontRecord(2, -40, 0, "Arial", 400))
        .Record(emf::kSelectObject, Index(2));
    emf.Record(emf::kSetBkMode, Index(1)).Record(emf::kSetTextColor, TRecordBytes().Color(0, 0, 0));
    TRecordBytes text;
    text.Raw(Rect(0, 0, 0, 0).Bytes()).U32(1).F32(1).F32(1);
    // The spacing array follows the three two-byte characters, at 76 + 6 = 82. Its advances of 40
    // pixels spread the narrow letters over x from 20 to 140, which is the area searched below,
    // with wide gaps where a background box would show.
    text.Raw(Point(20, 30).Bytes()).U32(3).U32(76).U32(0).Raw(Rect(0, 0, 0, 0).Bytes()).U32(82);
    text.Utf16(QStringLiteral("lll"));
    text.U32(40).U32(40).U32(40);
    emf.Record(emf::kExtTextOutW, text);

    const QImage image = metafile::RenderEmf(emf.Bytes());
    EXPECT_GT(DarkPixels(image, QRect(20, 30, 120, 50)), 50);
    for (int y = 30; y < 80; ++y) {
        for (int x = 20; x < 140; ++x) {
            // The assertion leaves the test at the first white pixel, so a failure gives one
            // position and not thousands of lines.
            ASSERT_FALSE(Near(image, x, y, Qt::white)) << x << "," << y;
        }
    }
}

// A 200 x 100 picture with "ЖЖ" in 40-pixel Arial at (100, 50), aligned as given.
QImage AlignedText(uint32_t align) {
    TEmfBuilder emf(200, 100);
    emf.Record(emf::kExtCreateFontIndirectW, EmfFontRecord(1, -40, 0, "Arial", 400))
        .Record(emf::kSelectObject, Index(1));
    // The alignment is set before the text record, as it applies only to text drawn later. No
    // brush or pen is needed, and the text keeps the default colour, which the callers count as
    // dark pixels.
    emf.Record(emf::kSetBkMode, Index(1)).Record(emf::kSetTextAlign, Index(align));
    TRecordBytes text;
    text.Raw(Rect(0, 0, 0, 0).Bytes()).U32(1).F32(1).F32(1);
    text.Raw(Point(100, 50).Bytes()).U32(2).U32(76).U32(0).Raw(Rect(0, 0, 0, 0).Bytes()).U32(0);
    text.Utf16(QStringLiteral("ЖЖ"));
    emf.Record(emf::kExtTextOutW, text);
    return metafile::RenderEmf(emf.Bytes());
}

TEST(EmfPlayer, TextAlignmentPlacesTheRunAroundItsReference) {
    struct Case {
        const char* name;
        uint32_t align;
        QRect inked;
        QRect empty;
    };
    // The reference point is (100, 50), and each case names an area that must hold ink and one
    // that must hold none. Right alignment, for example, puts ink left of x = 100 and leaves x
    // from 102 on blank; the two pixels between allow for smoothed edges. Centring takes two
    // cases, one for each side of x = 100, because one inked area alone could not show that the
    // run extends both ways.
    const Case cases[] = {
        {"left top", 0, QRect(100, 50, 100, 50), QRect(0, 0, 98, 100)},
        {"left top, nothing above", 0, QRect(100, 50, 100, 50), QRect(0, 0, 200, 48)},
        {"right", 2, QRect(0, 50, 100, 50), QRect(102, 0, 98, 100)},
        {"centre, left half", 6, QRect(50, 50, 50, 50), QRect(0, 0, 40, 100)},
        {"centre, right half", 6, QRect(100, 50, 50, 50), QRect(160, 0, 40, 100)},
        {"bottom", 8, QRect(100, 0, 100, 50), QRect(0, 52, 200, 48)},
        {"baseline", 24, QRect(100, 10, 100, 40), QRect(0, 53, 200, 47)},
    };
    for (const Case& c : cases) {
        const QImage image = AlignedText(c.align);
        EXPECT_GT(DarkPixels(image, c.inked), 100) << c.name;
        EXPECT_EQ(DarkPixels(image, c.empty), 0) << c.name;
    }
}

// The bounding box of the dark pixels of an image.
QRect InkBox(const QImage& image) {
    // The box starts as a null rectangle, which a union ignores, so the first dark pixel sets it
    // alone. An image without ink returns it unchanged, and the caller's isEmpty check catches
    // that before any proportions are compared.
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

TEST(EmfPlayer, TextTurnsWithTheWorldOnlyInTheAdvancedGraphicsMode) {
    for (const uint32_t mode : {1u, 2u}) {
        TEmfBuilder emf(200, 200);
        emf.Record(emf::kExtCreateFontIndirectW, EmfFontRecord(1, -30, 0, "Arial", 400))
            .Record(emf::kSelectObject, Index(1));
        emf.Record(emf::kSetBkMode, Index(1));
        // A quarter turn clockwise as seen, about the origin, then moved to the middle.
        emf.Record(emf::kSetWorldTransform, XForm(QTransform(0, 1, -1, 0, 100, 20)));
        TRecordBytes text;
        // The graphics mode travels in the text record itself, and it is the only thing that
        // differs between the two runs. The matrix maps (x, y) to (100 - y, 20 + x), so the
        // reference point lands on (100, 20) in both, and a run that follows the transform goes
        // down the image.
        text.Raw(Rect(0, 0, 0, 0).Bytes()).U32(mode).F32(1).F32(1);
        text.Raw(Point(0, 0).Bytes()).U32(5).U32(76).U32(0).Raw(Rect(0, 0, 0, 0).Bytes()).U32(0);
        text.Utf16(QStringLiteral("ЖЖЖЖЖ"));
        emf.Record(emf::kExtTextOutW, text);
        const QRect ink = InkBox(metafile::RenderEmf(emf.Bytes()));
        ASSERT_FALSE(ink.isEmpty()) << mode;
        // Five wide letters make a run several times longer than it is high. The factor of two
        // therefore separates upright from turned text without relying on exact font measures.
        if (mode == 2) {
            EXPECT_GT(ink.height(), 2 * ink.width()) << ink.width() << "x" << ink.height();
        } else {
            EXPECT_GT(ink.width(), 2 * ink.height()) << ink.width() << "x" << ink.height();
        }
    }
}

TEST(EmfPlayer, FrameAndReferenceDeviceGiveTheImageSize) {
    // A device of 192 pixels per inch: the frame of one inch by half an inch is 192 x 96 of its
    // pixels and 96 x 48 on the screen.
    TEmfBuilder emf = Square(255, 0, 0);
    // The frame is in hundredths of a millimetre, so 2540 is one inch. The device has 1920 pixels
    // over 254 millimetres, which gives 192 per inch, twice the screen's 96. The rectangle of 96
    // device pixels thus ends at x = 48 in the image: x = 24 is red and x = 72 is white.
    emf.Frame(QRect(0, 0, 2540, 1270), 1920, 1920, 254, 254);
    emf.Record(emf::kRectangle, Rect(0, 0, 96, 96));
    const QImage image = metafile::RenderEmf(emf.Bytes());
    ASSERT_EQ(image.size(), QSize(96, 48));
    EXPECT_TRUE(Near(image, 24, 24, Qt::red));
    EXPECT_TRUE(Near(image, 72, 24, Qt::white));
}

TEST(EmfPlayer, MappingModesAndExtentsPlaceTheDrawing) {
    struct Case {
        const char* name;
        std::function<void(TEmfBuilder&)> records;
        std::array<bool, 4> filled;
    };
    // The mode goes first because extents count only in the modes that can be scaled; under a
    // fixed mode they have no effect. The viewport extents follow the window extents so that the
    // isotropic case has both when its scale is settled.
    const auto window = [](TEmfBuilder& e, int mode, QPoint ext, QPoint vpOrg, QPoint vpExt) {
        e.Record(emf::kSetMapMode, Index(mode));
        e.Record(emf::kSetWindowExtEx, Point(ext.x(), ext.y()));
        e.Record(emf::kSetViewportOrgEx, Point(vpOrg.x(), vpOrg.y()));
        e.Record(emf::kSetViewportExtEx, Point(vpExt.x(), vpExt.y()));
    };
    const Case cases[] = {
        {"text mode ignores extents",
         [&](TEmfBuilder& e) {
             window(e, 1, {400, 400}, {0, 0}, {100, 100});
             e.Record(emf::kRectangle, Rect(0, 0, 50, 50));
         },
         {true, false, false, false}},
        {"anisotropic halves",
         [&](TEmfBuilder& e) {
             // 200 logical units span 100 pixels across while the vertical scale stays 1, so the
             // 200 x 50 rectangle becomes 100 x 50 and fills the top half.
             window(e, 8, {200, 100}, {0, 0}, {100, 100});
             e.Record(emf::kRectangle, Rect(0, 0, 200, 50));
         },
         {true, true, false, false}},
        {"anisotropic with y up",
         [&](TEmfBuilder& e) {
             // The negative viewport extent with its origin at 100 gives an image y of 100 - y.
             // Logical 0 to 50 becomes 100 to 50, the bottom left quarter.
             window(e, 8, {100, 100}, {0, 100}, {100, -100});
             e.Record(emf::kRectangle, Rect(0, 0, 50, 50));
         },
         {false, false, true, false}},
        {"isotropic keeps units square",
         [&](TEmfBuilder& e) {
             // The scales would be 1 across and 100 / 200 = 0.5 down. The isotropic mode uses the
             // smaller for both, so the 100 x 100 rectangle shrinks to 50 x 50 in the top left.
             window(e, 7, {100, 200}, {0, 0}, {100, 100});
             e.Record(emf::kRectangle, Rect(0, 0, 100, 100));
         },
         {true, false, false, false}},
        {"low metric measures tenths of a millimetre upwards",
         [&](TEmfBuilder& e) {
             e.Record(emf::kSetMapMode, Index(2));
             // 132 tenths of a millimetre are 13.2 mm, about 50 pixels at 96 per inch. As y grows
             // upwards in this mode, the rectangle needs a negative bottom to lie below the origin
             // and inside the picture.
             e.Record(emf::kRectangle, Rect(0, 0, 132, -132));
         },
         {true, false, false, false}},
        {"window origin moves the drawing",
         [&](TEmfBuilder& e) {
             // The window origin is subtracted from the coordinates: 0 - (-50) = 50, so the
             // rectangle moves right and down into the last quarter.
             e.Record(emf::kSetWindowOrgEx, Point(-50, -50));
             e.Record(emf::kRectangle, Rect(0, 0, 50, 50));
         },
         {false, false, false, true}},
    };
    for (const Case& c : cases) {
        TEmfBuilder emf = Square(0, 0, 255);
        c.records(emf);
        EXPECT_EQ(Quarters(metafile::RenderEmf(emf.Bytes()), Qt::blue), c.filled) << c.name;
    }
}

TEST(EmfPlayer, WorldTransformAppliesUntilReset) {
    TEmfBuilder emf = Square(0, 0, 255);
    emf.Record(emf::kSetWorldTransform, XForm(QTransform::fromTranslate(50, 50)));
    emf.Record(emf::kRectangle, Rect(0, 0, 50, 50));
    // A transform that cannot be inverted is refused and the translation stays.
    emf.Record(emf::kSetWorldTransform, XForm(QTransform(0, 0, 0, 0, 10, 10)));
    // Moved by the surviving translation, this rectangle covers the bottom left quarter. Under the
    // refused matrix it would collapse to a single point and that quarter would stay white.
    emf.Record(emf::kRectangle, Rect(-50, 0, 0, 50));
    // Mode 1 resets the world transform to the identity, and the matrix in the record does not
    // count. The same coordinates that filled the bottom right quarter before now fill the top
    // left one.
    emf.Record(emf::kModifyWorldTransform, XForm(QTransform()).U32(1));
    emf.Record(emf::kRectangle, Rect(0, 0, 50, 50));
    EXPECT_EQ(Quarters(metafile::RenderEmf(emf.Bytes()), Qt::blue),
              (std::array<bool, 4>{true, false, true, true}));
}

TEST(EmfPlayer, StockObjectsReplaceTheSelection) {
    TEmfBuilder emf = Square(0, 0, 255);
    emf.Record(emf::kSelectObject, Index(emf::kStockBlackBrush));
    emf.Record(emf::kRectangle, Rect(0, 0, 50, 50));
    emf.Record(emf::kSelectObject, Index(emf::kStockNullBrush));
    emf.Record(emf::kRectangle, Rect(50, 0, 100, 50));
    // A deleted object can no longer be selected; the null brush stays.
    emf.Record(emf::kDeleteObject, Index(1)).Record(emf::kSelectObject, Index(1));
    // If the deleted brush could still be selected, this quarter would turn blue. White shows that
    // the failed selection left the null brush in place.
    emf.Record(emf::kRectangle, Rect(0, 50, 50, 100));
    const QImage image = metafile::RenderEmf(emf.Bytes());
    EXPECT_EQ(Quarters(image, Qt::black), (std::array<bool, 4>{true, false, false, false}));
    EXPECT_EQ(Quarters(image, Qt::white), (std::array<bool, 4>{false, true, true, true}));
}

TEST(EmfPlayer, ClippingIsPartOfTheSavedState) {
    TEmfBuilder emf = Square(0, 0, 255);
    // The state is saved before the clip is narrowed, so restoring it brings back the unclipped
    // state. The next rectangle spans the whole top half but may show only in its left quarter.
    emf.Record(emf::kSaveDc).Record(emf::kIntersectClipRect, Rect(0, 0, 50, 100));
    emf.Record(emf::kRectangle, Rect(0, 0, 100, 50));
    // A negative number counts back from the current state, so -1 is the state saved last. The
    // rectangle after it lies wholly outside the old clip and can appear only if the restore
    // widened the clip again.
    emf.Record(emf::kRestoreDc, TRecordBytes().I32(-1));
    emf.Record(emf::kRectangle, Rect(50, 50, 100, 100));
    EXPECT_EQ(Quarters(metafile::RenderEmf(emf.Bytes()), Qt::blue),
              (std::array<bool, 4>{true, false, false, true}));
}

TEST(EmfPlayer, ClipRegionOfRectanglesLimitsDrawingUntilCleared) {
    TEmfBuilder emf = Square(0, 0, 255);
    TRecordBytes region;
    // The region data takes 48 bytes: a header of 32, which gives its own size, the type, the
    // count, the 16 bytes of rectangle data and the bounds, and then the one rectangle. The 5
    // after the first size is the copy mode, which replaces the clip and does not combine with it.
    region.U32(48).U32(5).U32(32).U32(1).U32(1).U32(16).Raw(Rect(50, 0, 100, 50).Bytes());
    region.Raw(Rect(50, 0, 100, 50).Bytes());
    emf.Record(emf::kExtSelectClipRgn, region);
    emf.Record(emf::kRectangle, Rect(0, 0, 100, 50));
    // Copy mode with no region data removes the clip region. The following rectangle lies outside
    // the former region, so it shows only when the clip is gone.
    emf.Record(emf::kExtSelectClipRgn, TRecordBytes().U32(0).U32(5));
    emf.Record(emf::kRectangle, Rect(0, 50, 50, 100));
    EXPECT_EQ(Quarters(metafile::RenderEmf(emf.Bytes()), Qt::blue),
              (std::array<bool, 4>{false, true, true, false}));
}

TEST(EmfPlayer, PathIsFilledOnlyByItsFillRecord) {
    const auto triangle = [] {
        TRecordBytes p;
        p.Raw(Rect(0, 0, 0, 0).Bytes()).U32(4);
        // The points (0, 0), (100, 0), (0, 100) and (0, 0) cover the upper left half. The long
        // side runs along x + y = 100, and the pixels sampled at (75, 25) and (25, 75) touch it
        // only with a corner, so they count as empty.
        p.I16(0).I16(0).I16(100).I16(0).I16(0).I16(100).I16(0).I16(0);
        return p;
    };
    TEmfBuilder closed = Square(0, 0, 255);
    closed.Record(emf::kBeginPath).Record(emf::kPolygon16, triangle()).Record(emf::kEndPath);
    closed.Record(emf::kFillPath, Rect(0, 0, 0, 0));
    EXPECT_EQ(Quarters(metafile::RenderEmf(closed.Bytes()), Qt::blue),
              (std::array<bool, 4>{true, false, false, false}));

    // Lines from the current position make one figure, which the fill closes.
    TEmfBuilder lines = Square(0, 0, 255);
    lines.Record(emf::kBeginPath).Record(emf::kMoveToEx, Point(0, 0));
    // The open figure (0, 0), (100, 0), (100, 60) is closed by the line y = 0.6 x. At x = 75 that
    // line is at 45, so the sample at y = 25 is inside; at x = 25 it is at 15, so the top left
    // sample is outside.
    lines.Record(emf::kLineTo, Point(100, 0)).Record(emf::kLineTo, Point(100, 60));
    lines.Record(emf::kEndPath).Record(emf::kFillPath, Rect(0, 0, 0, 0));
    EXPECT_EQ(Quarters(metafile::RenderEmf(lines.Bytes()), Qt::blue),
              (std::array<bool, 4>{false, true, false, false}));

    TEmfBuilder unfilled = Square(0, 0, 255);
    // Between the begin and end records the polygon only adds to the path. Without a fill record
    // the brush must leave no trace.
    unfilled.Record(emf::kBeginPath).Record(emf::kPolygon16, triangle()).Record(emf::kEndPath);
    EXPECT_EQ(Quarters(metafile::RenderEmf(unfilled.Bytes()), Qt::white),
              (std::array<bool, 4>{true, true, true, true}));
}

// A line drawn after a move starts a figure of its own, whether the figure before it was closed
// or left open: nothing joins the figures of a path.
TEST(EmfPlayer, FiguresOfAPathStayApart) {
    for (const bool closeFirst : {false, true}) {
        TEmfBuilder emf(100, 100);
        emf.Record(emf::kCreatePen, TRecordBytes().U32(1).U32(0).I32(3).I32(0).Color(0, 0, 0));
        emf.Record(emf::kSelectObject, Index(1)).Record(emf::kBeginPath);
        emf.Record(emf::kMoveToEx, Point(10, 20)).Record(emf::kLineTo, Point(40, 20));
        emf.Record(emf::kLineTo, Point(40, 30));
        if (closeFirst) {
            emf.Record(emf::kCloseFigure);
        }
        emf.Record(emf::kMoveToEx, Point(60, 80)).Record(emf::kLineTo, Point(90, 80));
        emf.Record(emf::kEndPath).Record(emf::kStrokePath, Rect(0, 0, 0, 0));
        const QImage image = metafile::RenderEmf(emf.Bytes());
        EXPECT_GT(DarkPixels(image, QRect(20, 18, 10, 5)), 0) << closeFirst;
        EXPECT_GT(DarkPixels(image, QRect(70, 78, 10, 5)), 0) << closeFirst;
        // This area lies between the figures. A stray line to (60, 80) from either end of the
        // first figure, (10, 20) or (40, 30), would cross it, while the side that closes the first
        // figure stays above y = 30.
        EXPECT_EQ(DarkPixels(image, QRect(15, 35, 70, 35)), 0) << closeFirst;
    }
}

// Lines from (10, 20) to (190, 20) in extended pens: a geometric pen with a fixed dash style,
// and user-defined styles, whose lengths are logical units for a pen with a width and pixels for
// a cosmetic one; an odd count of lengths turns over when it starts again.
TEST(EmfPlayer, ExtendedPensDrawTheirDashes) {
    // Flat ends matter for the sampled positions: with the default round ends each dash would
    // reach half the pen's width into the gaps.
    constexpr uint32_t geometric = 0x00010000, flatEnds = 0x00000200, dash = 1, user = 7;
    const struct {
        const char* name;
        uint32_t style;
        uint32_t width;
        std::vector<uint32_t> lengths;
        // Columns where the line must show, and below them those where it must not, counted from
        // the line's start at x = 10. Lengths of 20 and 10 give dashes at 10 to 30 and 40 to 60,
        // so 12, 28 and 42 are inked and 35 and 65 empty. The single length 8 alternates as dash
        // and gap: dashes at 10 to 18 and 26 to 34, gaps at 18 to 26 and 34 to 42.
        std::vector<int> inked;
        std::vector<int> empty;
    } cases[] = {
        {"geometric dashes", geometric | flatEnds | dash, 4, {}, {12}, {28}},
        {"geometric user style", geometric | flatEnds | user, 4, {20, 10}, {12, 28, 42}, {35, 65}},
        {"cosmetic user style", user, 0, {6, 2}, {12, 20}, {17, 25}},
        {"odd user style", user, 0, {8}, {13, 29}, {21, 37}},
    };
    for (const auto& c : cases) {
        TEmfBuilder emf(200, 40);
        TRecordBytes pen;
        // After the object number come four zeros, the offsets and sizes of a pattern bitmap that
        // this pen does not have. Style, width, brush style, colour and hatch follow, then the
        // count of lengths, which has to match the entries appended in the loop.
        pen.U32(1).U32(0).U32(0).U32(0).U32(0).U32(c.style).U32(c.width).U32(0);
        pen.Color(0, 0, 0).U32(0).U32(static_cast<uint32_t>(c.lengths.size()));
        for (const uint32_t length : c.lengths) {
            pen.U32(length);
        }
        emf.Record(emf::kExtCreatePen, pen).Record(emf::kSelectObject, Index(1));
        emf.Record(emf::kMoveToEx, Point(10, 20)).Record(emf::kLineTo, Point(190, 20));
        const QImage image = metafile::RenderEmf(emf.Bytes());
        for (const int x : c.inked) {
            EXPECT_GT(DarkPixels(image, QRect(x, 19, 1, 3)), 0) << c.name << " at " << x;
        }
        for (const int x : c.empty) {
            EXPECT_EQ(DarkPixels(image, QRect(x, 15, 1, 10)), 0) << c.name << " at " << x;
        }
    }
}

TEST(EmfPlayer, PieRunsCounterclockwiseOnTheImageUnlessTheDirectionIsClockwise) {
    // From three o'clock to twelve o'clock: the top right quarter of the circle when drawn
    // counterclockwise, the other three quarters clockwise. With y measured upwards twelve
    // o'clock lies at the larger y, and the pie still turns counterclockwise as seen.
    struct Case {
        bool clockwise;
        bool yUp;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        TEmfBuilder emf = Square(0, 0, 255);
        if (c.clockwise) {
            emf.Record(emf::kSetArcDirection, Index(2));
        }
        if (c.yUp) {
            emf.Record(emf::kSetMapMode, Index(8)).Record(emf::kSetWindowExtEx, Point(100, 100));
            emf.Record(emf::kSetViewportOrgEx, Point(0, 100));
            emf.Record(emf::kSetViewportExtEx, Point(100, -100));
        }
        TRecordBytes pie = Rect(0, 0, 100, 100);
        // The two points give the directions in which the pie starts and ends: three o'clock, then
        // twelve o'clock, whose y depends on which way the axis runs. The samples at (70, 30) and
        // (30, 70) are inside the circle in opposite quarters, so exactly one of them is blue in
        // each case.
        pie.Raw(Point(100, 50).Bytes()).Raw(Point(50, c.yUp ? 100 : 0).Bytes());
        emf.Record(emf::kPie, pie);
        const QImage image = metafile::RenderEmf(emf.Bytes());
        EXPECT_EQ(Near(image, 70, 30, Qt::blue), !c.clockwise) << c.clockwise << c.yUp;
        EXPECT_EQ(Near(image, 30, 70, Qt::blue), c.clockwise) << c.clockwise << c.yUp;
    }
}

TEST(EmfPlayer, BezierCurvesBendTowardsTheirControlPoints) {
    TEmfBuilder emf(100, 100);
    emf.Record(emf::kCreatePen, TRecordBytes().U32(1).U32(0).I32(4).I32(0).Color(0, 0, 0));
    emf.Record(emf::kSelectObject, Index(1));
    TRecordBytes curve;
    curve.Raw(Rect(0, 0, 0, 0).Bytes()).U32(4);
    // Start (10, 50), control points (10, 10) and (90, 10), end (90, 50). Halfway along, y is (50
    // + 3*10 + 3*10 + 50) / 8 = 20 and x is 50, where the first check looks for ink. The second
    // finds ink if the control points were joined by straight lines at y = 10.
    curve.I16(10).I16(50).I16(10).I16(10).I16(90).I16(10).I16(90).I16(50);
    emf.Record(emf::kPolyBezier16, curve);
    const QImage image = metafile::RenderEmf(emf.Bytes());
    // The curve's top lies three quarters of the way to the control points' line.
    EXPECT_GT(DarkPixels(image, QRect(48, 18, 5, 5)), 0);
    EXPECT_EQ(DarkPixels(image, QRect(30, 8, 40, 5)), 0);
}

TEST(EmfPlayer, DrawsBitmapsAndBrushFills) {
    const TRecordBytes dib = FourColourDib();
    TEmfBuilder emf(100, 100);
    TRecordBytes stretch;
    stretch.Raw(Rect(0, 0, 0, 0).Bytes()).Raw(Point(0, 0).Bytes()).Raw(Point(0, 0).Bytes());
    // A source of 2 x 2 pixels, then offset and size of the bitmap header and of its pixels. The
    // fixed fields fill 80 bytes, the header takes 40, so the pixels begin at 120. The target size
    // of 100 x 100 comes last and makes each source pixel a quarter of the picture.
    stretch.Raw(Point(2, 2).Bytes()).U32(80).U32(40).U32(120).U32(16).U32(0).U32(0x00CC0020);
    stretch.Raw(Point(100, 100).Bytes()).Raw(dib.Bytes());
    emf.Record(emf::kStretchDiBits, stretch);
    // A BitBlt without a source bitmap fills with the brush: here the bottom right quarter.
    Brush(emf, 1, 0, 0, 0).Record(emf::kSelectObject, Index(1));
    TRecordBytes fill;
    fill.Raw(Rect(0, 0, 0, 0).Bytes()).Raw(Point(50, 50).Bytes()).Raw(Point(50, 50).Bytes());
    // The 28 zero bytes stand in the places of the source transform and background colour. The
    // five zeros after them include the offsets and sizes of the source bitmap, and it is these
    // that mark the record as having none.
    fill.U32(0x00F00021).Raw(Point(0, 0).Bytes()).Raw(QByteArray(28, '\0'));
    fill.U32(0).U32(0).U32(0).U32(0).U32(0);
    emf.Record(emf::kBitBlt, fill);

    const QImage image = metafile::RenderEmf(emf.Bytes());
    EXPECT_TRUE(Near(image, 20, 20, Qt::red));
    EXPECT_TRUE(Near(image, 80, 20, Qt::white));
    EXPECT_TRUE(Near(image, 20, 80, Qt::blue));
    EXPECT_TRUE(Near(image, 80, 80, Qt::black));
}

// The monochrome brush that chart tools fill bars with: an 8 x 8 one-bit bitmap of vertical
// stripes with no colour table, its pixels of 0 drawn in the text colour and those of 1 in the
// background colour of the moment it fills.
TEST(EmfPlayer, MonochromeBrushesTakeTheTextAndBackgroundColours) {
    TEmfBuilder emf = Square(0, 0, 0);
    TRecordBytes mono;
    mono.U32(2).U32(emf::kDibPaletteIndices).U32(32).U32(40).U32(72).U32(32);
    mono.U32(40).I32(8).I32(8).U16(1).U16(1).U32(0).U32(32).I32(0).I32(0).U32(0).U32(0);
    for (int row = 0; row < 8; ++row) {
        // A one-bit row of 8 pixels is padded to 4 bytes, so eight rows make the 32 bytes
        // announced above. 0xAA is 10101010 with the leftmost pixel first: even columns are 1 and
        // take the background colour, odd ones are 0 and take the text colour, which is why x = 20
        // and x = 21 are compared.
        mono.U8(0xAA).U8(0).U16(0);
    }
    emf.Record(emf::kCreateMonoBrush, mono).Record(emf::kSelectObject, Index(2));
    emf.Record(emf::kSetTextColor, TRecordBytes().Color(255, 0, 0));
    emf.Record(emf::kSetBkColor, TRecordBytes().Color(255, 255, 0));
    emf.Record(emf::kRectangle, Rect(0, 0, 100, 50));
    // The brush is already created, selected and used when the text colour changes. Blue stripes
    // in the lower half show that the colours are looked up at each fill and not fixed at creation
    // or selection.
    emf.Record(emf::kSetTextColor, TRecordBytes().Color(0, 0, 255));
    emf.Record(emf::kRectangle, Rect(0, 50, 100, 100));
    const QImage image = metafile::RenderEmf(emf.Bytes());
    EXPECT_TRUE(Near(image, 20, 20, Qt::yellow));
    EXPECT_TRUE(Near(image, 21, 20, Qt::red));
    EXPECT_TRUE(Near(image, 20, 70, Qt::yellow));
    EXPECT_TRUE(Near(image, 21, 70, Qt::blue));
}

// A 2 x 1 bitmap of palette indices stretched over the picture: without a palette of its own the
// file draws with the stock one, whose colour 13 is red and 16 blue; once it selects its own
// palette, the indices are that palette's.
TEST(EmfPlayer, BitmapsOfPaletteIndicesTakeTheSelectedPalettesColours) {
    const auto stretch = [] {
        TRecordBytes s;
        s.Raw(Rect(0, 0, 0, 0).Bytes()).Raw(Point(0, 0).Bytes()).Raw(Point(0, 0).Bytes());
        s.Raw(Point(2, 1).Bytes()).U32(80).U32(40).U32(120).U32(4);
        s.U32(emf::kDibPaletteIndices).U32(0x00CC0020).Raw(Point(100, 100).Bytes());
        s.U32(40).I32(2).I32(1).U16(1).U16(8).U32(0).U32(4).I32(0).I32(0).U32(0).U32(0);
        // Two one-byte indices, 13 for the left half and 16 for the right, and two bytes of
        // padding to complete the row of 4.
        return s.U8(13).U8(16).U16(0);
    };
    TEmfBuilder stock(100, 100);
    stock.Record(emf::kStretchDiBits, stretch());
    const QImage stockImage = metafile::RenderEmf(stock.Bytes());
    EXPECT_TRUE(Near(stockImage, 25, 50, Qt::red));
    EXPECT_TRUE(Near(stockImage, 75, 50, Qt::blue));

    TEmfBuilder own(100, 100);
    TRecordBytes palette;
    // 17 entries are the fewest that make index 16 valid. Entry i holds the green i * 15, so 13
    // gives 195 and 16 gives 240, colours that cannot be mistaken for the stock red and blue.
    palette.U32(1).U16(0x300).U16(17);
    for (int i = 0; i < 17; ++i) {
        palette.U8(0).U8(static_cast<uint8_t>(i * 15)).U8(0).U8(0);
    }
    own.Record(emf::kCreatePalette, palette).Record(emf::kSelectPalette, Index(1));
    own.Record(emf::kStretchDiBits, stretch());
    const QImage ownImage = metafile::RenderEmf(own.Bytes());
    EXPECT_TRUE(Near(ownImage, 25, 50, QColor(0, 13 * 15, 0)));
    EXPECT_TRUE(Near(ownImage, 75, 50, QColor(0, 16 * 15, 0)));
}

// The halftone stretch mode smooths a bitmap drawn larger; the default repeats its pixels.
TEST(EmfPlayer, TheHalftoneStretchModeSmoothsBitmaps) {
    for (const bool halftone : {false, true}) {
        TEmfBuilder emf(100, 100);
        if (halftone) {
            emf.Record(emf::kSetStretchBltMode, Index(4));
        }
        TRecordBytes stretch;
        stretch.Raw(Rect(0, 0, 0, 0).Bytes()).Raw(Point(0, 0).Bytes()).Raw(Point(0, 0).Bytes());
        stretch.Raw(Point(2, 2).Bytes()).U32(80).U32(40).U32(120).U32(16).U32(0).U32(0x00CC0020);
        stretch.Raw(Point(100, 100).Bytes()).Raw(FourColourDib().Bytes());
        const QImage image = metafile::RenderEmf(emf.Record(emf::kStretchDiBits, stretch).Bytes());
        EXPECT_TRUE(Near(image, 10, 10, Qt::red)) << halftone;
        // The red source pixel covers x from 0 to 50. At x = 40 plain repetition is still pure
        // red, while smoothing already mixes in the right neighbour; x = 10 is far enough from the
        // border to stay red either way.
        EXPECT_EQ(Near(image, 40, 10, Qt::red), !halftone) << halftone;
    }
}

TEST(EmfPlayer, AlphaBlendMixesByTheSourceAlphaAndTheConstantAlpha) {
    struct Case {
        const char* name;
        uint32_t blend;  // operation, flags, constant alpha, alpha format
        uint32_t pixel;  // alpha, red, green, blue
        QColor expected;
    };
    // The blend value is stored lowest byte first, so 0x01FF0000 is constant alpha 255 with source
    // alpha in use. The red pixel is premultiplied: 128 plus 127 of the white behind it gives 255,
    // and green and blue keep 127. 0x00800000 is constant alpha 128 without source alpha, so the
    // pixel's alpha byte of 0 is ignored and blue is mixed half and half with white.
    const Case cases[] = {
        {"half transparent red pixel", 0x01FF0000, 0x80800000, QColor(255, 127, 127)},
        {"opaque blue pixel at half the constant alpha", 0x00800000, 0x000000FF,
         QColor(127, 127, 255)},
    };
    for (const Case& c : cases) {
        TEmfBuilder emf(100, 100);
        TRecordBytes blend;
        blend.Raw(Rect(0, 0, 0, 0).Bytes()).Raw(Point(0, 0).Bytes()).Raw(Point(100, 100).Bytes());
        blend.U32(c.blend).Raw(Point(0, 0).Bytes()).Raw(QByteArray(28, '\0'));
        // The header starts at 108, after the fixed fields and the source size that ends them, and
        // the single 4-byte pixel at 108 + 40 = 148.
        blend.U32(0).U32(108).U32(40).U32(148).U32(4).Raw(Point(1, 1).Bytes());
        blend.U32(40).I32(1).I32(1).U16(1).U16(32).U32(0).U32(4).I32(0).I32(0).U32(0).U32(0);
        blend.U32(c.pixel);
        emf.Record(emf::kAlphaBlend, blend);
        const QImage image = metafile::RenderEmf(emf.Bytes());
        EXPECT_TRUE(Near(image, 50, 50, c.expected))
            << c.name << ": " << qPrintable(image.pixelColor(50, 50).name());
    }
}

TEST(EmfPlayer, PolyDrawClosesFiguresAndRefusesUnknownPointTypes) {
    const auto polyDraw = [](uint8_t lastType) {
        TEmfBuilder emf(100, 100);
        emf.Record(emf::kCreatePen, TRecordBytes().U32(1).U32(0).I32(3).I32(0).Color(0, 0, 0));
        emf.Record(emf::kSelectObject, Index(1));
        TRecordBytes p = Rect(0, 0, 0, 0);
        // The point types are 6 for a move and 2 for a line; adding 1 closes the figure, so a last
        // type of 3 draws the line to (90, 90) and then the diagonal back to (10, 10), which
        // passes (50, 50).
        p.U32(3).I16(10).I16(10).I16(90).I16(10).I16(90).I16(90).U8(6).U8(2).U8(lastType);
        emf.Record(emf::kPolyDraw16, p);
        return metafile::RenderEmf(emf.Bytes());
    };
    const QImage closed = polyDraw(0x03);
    EXPECT_GT(DarkPixels(closed, QRect(48, 48, 4, 4)), 0);
    EXPECT_GT(DarkPixels(closed, QRect(88, 48, 4, 4)), 0);
    EXPECT_EQ(DarkPixels(closed, QRect(20, 60, 20, 20)), 0);
    // 9 is no valid type. The expected image is entirely without ink, so even the valid line
    // before the bad point may not be drawn, yet the file as a whole still renders without an
    // exception.
    EXPECT_EQ(DarkPixels(polyDraw(0x09), QRect(0, 0, 100, 100)), 0);
}

TEST(EmfPlayer, ShapesReachingFarBeyondThePictureShowTheirVisiblePart) {
    TEmfBuilder emf = Square(0, 0, 255);
    TRecordBytes polygon = Rect(0, 0, 0, 0);
    // Each coordinate fits a signed 32-bit integer, but the distance between opposite corners,
    // 4000000000, does not. Sizes must be worked out in a wider type for the left half, up to x =
    // 50, to come out filled.
    polygon.U32(4).Raw(Point(-2000000000, -2000000000).Bytes()).Raw(Point(50, -2000000000).Bytes());
    polygon.Raw(Point(50, 2000000000).Bytes()).Raw(Point(-2000000000, 2000000000).Bytes());
    emf.Record(emf::kPolygon, polygon);
    emf.Record(emf::kCreatePen, TRecordBytes().U32(2).U32(0).I32(5).I32(0).Color(0, 0, 0));
    emf.Record(emf::kSelectObject, Index(2)).Record(emf::kMoveToEx, Point(-2000000000, 80));
    emf.Record(emf::kLineTo, Point(2000000000, 80));
    const QImage image = metafile::RenderEmf(emf.Bytes());
    EXPECT_TRUE(Near(image, 25, 40, Qt::blue));
    EXPECT_TRUE(Near(image, 75, 40, Qt::white));
    EXPECT_TRUE(Near(image, 5, 80, Qt::black));
    EXPECT_TRUE(Near(image, 95, 80, Qt::black));
    EXPECT_TRUE(Near(image, 95, 90, Qt::white));
}

TEST(EmfPlayer, SkipsCommentsAndUnknownRecords) {
    TEmfBuilder emf = Square(255, 0, 0);
    emf.Record(emf::kComment, TRecordBytes().U32(8).U32(0x12345678).U32(0xFFFFFFFF));
    emf.Record(200, TRecordBytes().U32(43).U32(0xFFFFFFFF));
    // This square appears only if the player steps over both records by their stated sizes and
    // finds the next one at the right place.
    emf.Record(emf::kRectangle, Rect(0, 0, 100, 100));
    EXPECT_TRUE(Near(metafile::RenderEmf(emf.Bytes()), 50, 50, Qt::red));
}

// Appends a record whose size field is `size`, whatever the length of `params`, so that a test can
// make the two disagree. The overload below lets the builder set the size and is for records whose
// contents are at fault.
QByteArray WithRecord(uint32_t type, uint32_t size, const TRecordBytes& params) {
    TEmfBuilder emf = Square(255, 0, 0);
    emf.RawRecord(type, size, params);
    return emf.Bytes();
}

QByteArray WithRecord(uint32_t type, const TRecordBytes& params) {
    return Square(255, 0, 0).Record(type, params).Bytes();
}

TEST(EmfPlayer, DamagedFilesFailCleanly) {
    const QByteArray whole = Square(255, 0, 0).Bytes();
    QByteArray badSignature = whole;
    // The signature stands at byte 40 of the header. Writing here detaches the copy, so `whole`
    // stays intact for the truncated cases.
    badSignature[40] = 'X';
    TRecordBytes longPolygon = Rect(0, 0, 0, 0);
    // The count promises 1000 points and one follows. The records built below use the same
    // pattern: a count or offset points past the data that is there, such as a string at 5000 or
    // 1000 region rectangles with none present.
    longPolygon.U32(1000).I16(0).I16(0);
    TRecordBytes textOutside = Rect(0, 0, 0, 0);
    textOutside.U32(1).F32(1).F32(1).Raw(Point(0, 0).Bytes()).U32(4).U32(5000).U32(0);
    textOutside.Raw(Rect(0, 0, 0, 0).Bytes()).U32(0);
    TRecordBytes bitmapOutside = Rect(0, 0, 0, 0);
    bitmapOutside.Raw(Point(0, 0).Bytes()).Raw(Point(0, 0).Bytes()).Raw(Point(2, 2).Bytes());
    bitmapOutside.U32(80).U32(40).U32(0xFFFFFF00).U32(16).U32(0).U32(0x00CC0020);
    bitmapOutside.Raw(Point(10, 10).Bytes()).Raw(FourColourDib().Bytes().left(40));
    TRecordBytes regionPastItsData;
    regionPastItsData.U32(48).U32(5).U32(32).U32(1).U32(1000).U32(16000);

    // Each entry is meant to break one rule. The pen with 17 dash lengths does carry all 17, so
    // only the limit of 16 can reject it, whereas the next pen announces 4 and carries one. A
    // record size of 4 is less than the 8 bytes that type and size take up themselves.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"not a metafile", QByteArray(200, 'x')},
        {"bad signature", badSignature},
        {"header only half there", whole.left(60)},
        {"truncated", whole.left(whole.size() - 30)},
        {"without its end record", Square(255, 0, 0).BytesWithoutEnd()},
        {"record size past the end", WithRecord(emf::kRectangle, 4000, Rect(0, 0, 10, 10))},
        {"record size below the header", WithRecord(emf::kRectangle, 4, Rect(0, 0, 10, 10))},
        {"record too short for its fields", WithRecord(emf::kRectangle, TRecordBytes().U32(1))},
        {"polygon longer than its record", WithRecord(emf::kPolygon16, longPolygon)},
        {"text outside its record", WithRecord(emf::kExtTextOutW, textOutside)},
        {"bitmap outside its record", WithRecord(emf::kStretchDiBits, bitmapOutside)},
        {"clip region past its data", WithRecord(emf::kExtSelectClipRgn, regionPastItsData)},
        {"pen with more dash lengths than Windows takes",
         WithRecord(emf::kExtCreatePen, TRecordBytes()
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
        {"pen with dash lengths past its record", WithRecord(emf::kExtCreatePen, TRecordBytes()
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
         WithRecord(emf::kCreatePalette, TRecordBytes().U32(1).U16(0x300).U16(500).U32(0))},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_THROW(metafile::RenderEmf(bytes), EInvalidGraphic) << name;
    }
}

}  // namespace
