/*
 * Plays small Windows metafiles built in memory and checks the resulting image by its size, by
 * sampled pixels or by counts of dark ones. Helpers write the brush, pen and rectangle records,
 * and many tests start from a square picture whose null pen and brush already fill object slots 0
 * and 1, so the slot numbers that follow depend on the order of creation. Colours are sampled away
 * from edges where antialiasing or smoothing could blur the answer. The last tests cover the
 * limits on size and work and the damaged files, which must end in EInvalidGraphic.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "metafile/Metafile.h"
#include "metafile/TMetafileLimits.h"
#include "metafile/TPaintBudget.h"
#include "metafile/TScanConverter.h"
#include "platform/EInvalidGraphic.h"
#include "tests/metafile/MetafileTestSupport.h"
#include "tests/metafile/TWmfBuilder.h"
#include "tests/metafile/WmfRecords.h"

namespace {

TRecordBytes SolidBrush(uint8_t r, uint8_t g, uint8_t b) {
    TRecordBytes params;
    params.U16(0).Color(r, g, b).U16(0);
    return params;
}

// The width is stored as a point, so a second 16-bit value, left at 0, follows it before the
// colour. Style 5 is the null pen, which keeps outlines from colouring the pixels that the tests
// sample.
TRecordBytes Pen(uint16_t style, int16_t width, uint8_t r, uint8_t g, uint8_t b) {
    TRecordBytes params;
    params.U16(style).I16(width).I16(0).Color(r, g, b);
    return params;
}

// A rectangle record takes bottom, right, top, left.
TWmfBuilder& Rect(TWmfBuilder& wmf, int left, int top, int right, int bottom) {
    return wmf.Words(Wmf::Rectangle, {bottom, right, top, left});
}

// A 100 x 100 picture at 96 units per inch, drawing with a null pen and the given brush.
TWmfBuilder Square(uint8_t r, uint8_t g, uint8_t b) {
    // The pen takes slot 0 and the brush slot 1, and both are left selected. The next object a
    // test creates therefore gets slot 2; creating anything more here would shift the slot numbers
    // used by the callers.
    TWmfBuilder wmf;
    wmf.Placeable(0, 0, 100, 100, 96);
    wmf.Record(Wmf::CreatePenIndirect, Pen(5, 0, 0, 0, 0)).Words(Wmf::SelectObject, {0});
    wmf.Record(Wmf::CreateBrushIndirect, SolidBrush(r, g, b)).Words(Wmf::SelectObject, {1});
    return wmf;
}

TEST(TWmfPlayerTest, DrawsFilledRectangleAndLineOfPlaceableMetafile) {
    TWmfBuilder wmf;
    wmf.Placeable(0, 0, 100, 50, 96);
    wmf.Record(Wmf::CreateBrushIndirect, SolidBrush(255, 0, 0)).Words(Wmf::SelectObject, {0});
    Rect(wmf, 10, 10, 60, 40);
    wmf.Record(Wmf::CreatePenIndirect, Pen(0, 1, 0, 0, 0)).Words(Wmf::SelectObject, {1});
    // MoveTo and LineTo take y before x, so this is a level line at y = 45, below the rectangle
    // that ends at 40. Black at 45 and white at 47 show that it is thin.
    wmf.Words(Wmf::MoveTo, {45, 0}).Words(Wmf::LineTo, {45, 100});

    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    ASSERT_EQ(image.size(), QSize(100, 50));
    EXPECT_TRUE(Near(image, 35, 25, Qt::red));
    EXPECT_TRUE(Near(image, 80, 25, Qt::white));
    EXPECT_TRUE(Near(image, 5, 5, Qt::white));
    EXPECT_TRUE(Near(image, 50, 45, Qt::black));
    EXPECT_TRUE(Near(image, 50, 47, Qt::white));
}

TEST(TWmfPlayerTest, PlaceableUnitsPerInchGiveTheImageSize) {
    TWmfBuilder wmf;
    // The box is 1440 units wide, from -720 to 720, and 720 high. At 1440 units per inch that is 1
    // by 0.5 inch, or 96 x 48 pixels at 96 per inch.
    wmf.Placeable(-720, 0, 720, 720, 1440);
    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    EXPECT_EQ(image.size(), QSize(96, 48));
    EXPECT_TRUE(Near(image, 10, 10, Qt::white));
}

TEST(TWmfPlayerTest, WindowExtentSizesMetafileWithoutPlaceableHeader) {
    TWmfBuilder wmf;
    // The extent is given height first: 100 high and 200 wide, which becomes the image size as it
    // stands. Mixing up the two would give a tall picture and fail the size check.
    wmf.Words(Wmf::SetWindowOrg, {0, 0}).Words(Wmf::SetWindowExt, {100, 200});
    wmf.Record(Wmf::CreateBrushIndirect, SolidBrush(0, 0, 255)).Words(Wmf::SelectObject, {0});
    Rect(wmf, 100, 0, 200, 100);
    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_TRUE(Near(image, 150, 50, Qt::blue));
    EXPECT_TRUE(Near(image, 50, 50, Qt::white));
}

TEST(TWmfPlayerTest, WindowExtentMapsOntoThePlaceableBox) {
    // The window of 1000 units spans the 100-pixel picture, so a 500-unit square fills the top
    // left quarter; a flipped window turns it into the bottom left one.
    struct TCase {
        int WindowOrgY;
        int WindowExtY;
        QPoint Filled;
        QPoint Empty;
    };
    // In the flipped window y = 0 maps to (0 - 1000) / -1000 * 100 = 100, the bottom edge, and y =
    // 500 maps to 50, so the same square covers rows 50 to 100.
    const TCase cases[] = {
        {0, 1000, {25, 25}, {25, 75}},
        {1000, -1000, {25, 75}, {25, 25}},
    };
    for (const TCase& c : cases) {
        TWmfBuilder wmf = Square(0, 128, 0);
        wmf.Words(Wmf::SetMapMode, {8});
        wmf.Words(Wmf::SetWindowOrg, {c.WindowOrgY, 0});
        wmf.Words(Wmf::SetWindowExt, {c.WindowExtY, 1000});
        Rect(wmf, 0, 0, 500, 500);
        const QImage image = Metafile::RenderWmf(wmf.Bytes());
        EXPECT_TRUE(Near(image, c.Filled.x(), c.Filled.y(), QColor(0, 128, 0))) << c.WindowExtY;
        EXPECT_TRUE(Near(image, c.Empty.x(), c.Empty.y(), Qt::white)) << c.WindowExtY;
        EXPECT_TRUE(Near(image, 75, 25, Qt::white)) << c.WindowExtY;
    }
}

TEST(TWmfPlayerTest, TextModeIgnoresTheWindowExtent) {
    TWmfBuilder wmf = Square(0, 0, 255);
    // In mode 1 a unit stays one pixel here, so the rectangle reaches pixel 50. Were the extent of
    // 1000 applied, it would shrink to 5 pixels and leave (25, 25) white.
    wmf.Words(Wmf::SetMapMode, {1}).Words(Wmf::SetWindowExt, {1000, 1000});
    Rect(wmf, 0, 0, 50, 50);
    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    EXPECT_TRUE(Near(image, 25, 25, Qt::blue));
    EXPECT_TRUE(Near(image, 75, 75, Qt::white));
}

TEST(TWmfPlayerTest, CreatedObjectsTakeTheLowestFreeSlot) {
    TWmfBuilder wmf;
    wmf.Placeable(0, 0, 100, 100, 96);
    wmf.Record(Wmf::CreatePenIndirect, Pen(5, 0, 0, 0, 0));       // slot 0
    wmf.Record(Wmf::CreateBrushIndirect, SolidBrush(255, 0, 0));  // slot 1
    wmf.Record(Wmf::CreateBrushIndirect, SolidBrush(0, 0, 255));  // slot 2
    wmf.Words(Wmf::SelectObject, {0}).Words(Wmf::DeleteObject, {1});
    wmf.Record(Wmf::CreateBrushIndirect, SolidBrush(0, 255, 0));  // slot 1 again
    wmf.Words(Wmf::SelectObject, {1});
    Rect(wmf, 0, 0, 50, 100);
    wmf.Words(Wmf::SelectObject, {2});
    Rect(wmf, 50, 0, 100, 100);
    // Selecting an empty slot keeps the brush that was selected.
    wmf.Words(Wmf::DeleteObject, {1}).Words(Wmf::SelectObject, {1});
    // Slot 7 was never filled, while slot 1 was filled and then emptied; neither selection may
    // change the brush. The rectangle that follows overlaps the green left half, so blue at (45,
    // 90) can come from nothing but this last drawing.
    wmf.Words(Wmf::SelectObject, {7});
    Rect(wmf, 40, 80, 60, 100);

    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    EXPECT_TRUE(Near(image, 25, 50, Qt::green));
    EXPECT_TRUE(Near(image, 75, 50, Qt::blue));
    EXPECT_TRUE(Near(image, 45, 90, Qt::blue));
}

TEST(TWmfPlayerTest, RestoreBringsBackTheSavedState) {
    TWmfBuilder wmf = Square(255, 0, 0);
    wmf.Record(Wmf::CreateBrushIndirect, SolidBrush(0, 0, 255));  // slot 2
    wmf.Record(Wmf::SaveDc);
    wmf.Words(Wmf::SelectObject, {2});
    // The clip is bottom, right, top, left, so it keeps the left half. The blue rectangle spans
    // the whole width, and white at (75, 25) proves that it was cut.
    wmf.Words(Wmf::IntersectClipRect, {100, 50, 0, 0});
    Rect(wmf, 0, 0, 100, 50);
    wmf.Words(Wmf::RestoreDc, {-1});
    // There is no second saved state; this restore changes nothing.
    wmf.Words(Wmf::RestoreDc, {-1});
    // Drawn after the restore, this must use the red brush again and reach past the old clip: red
    // at (25, 75) shows the first, red at (75, 75) the second.
    Rect(wmf, 0, 50, 100, 100);

    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    EXPECT_TRUE(Near(image, 25, 25, Qt::blue));
    EXPECT_TRUE(Near(image, 75, 25, Qt::white));
    EXPECT_TRUE(Near(image, 25, 75, Qt::red));
    EXPECT_TRUE(Near(image, 75, 75, Qt::red));
}

TEST(TWmfPlayerTest, PolyPolygonFillsByThePolygonFillMode) {
    // Two overlapping squares: the alternate mode leaves their overlap empty, winding fills it.
    for (const int mode : {1, 2}) {
        TWmfBuilder wmf = Square(0, 0, 0);
        wmf.Words(Wmf::SetPolyFillMode, {mode});
        // Two polygons of four points each, and here the points are x before y. Both squares run
        // in the same direction, so the overlap from 40 to 60 has a winding number of 2: not zero,
        // hence filled by winding, but even, hence left empty by the alternate mode. Reversing one
        // square would make the winding number 0 and spoil the test.
        wmf.Words(Wmf::PolyPolygon,
                  {2, 4, 4, 0, 0, 60, 0, 60, 60, 0, 60, 40, 40, 100, 40, 100, 100, 40, 100});
        const QImage image = Metafile::RenderWmf(wmf.Bytes());
        EXPECT_TRUE(Near(image, 20, 20, Qt::black)) << mode;
        EXPECT_TRUE(Near(image, 80, 80, Qt::black)) << mode;
        EXPECT_TRUE(Near(image, 50, 50, mode == 2 ? Qt::black : Qt::white)) << mode;
    }
}

TEST(TWmfPlayerTest, DrawsDeviceIndependentBitmaps) {
    // StretchDIB takes its destination as height, width, y, x; DIBStretchBlt the same without
    // the colour usage.
    TRecordBytes stretchDib;
    // The source size of 2 x 2 comes before the destination, again height first. Stretched to 100
    // x 100, each bitmap pixel covers 50 x 50, so the samples at 20 and 80 fall well inside one
    // colour.
    stretchDib.U32(0x00CC0020).U16(0).I16(2).I16(2).I16(0).I16(0);
    stretchDib.I16(100).I16(100).I16(0).I16(0).Raw(FourColourDib().Bytes());
    TRecordBytes stretchBlt;
    stretchBlt.U32(0x00CC0020).I16(2).I16(2).I16(0).I16(0);
    stretchBlt.I16(100).I16(100).I16(0).I16(0).Raw(FourColourDib().Bytes());
    for (const auto& [function, params] :
         {std::pair{Wmf::StretchDib, stretchDib}, std::pair{Wmf::DibStretchBlt, stretchBlt}}) {
        TWmfBuilder wmf;
        wmf.Placeable(0, 0, 100, 100, 96).Record(function, params);
        const QImage image = Metafile::RenderWmf(wmf.Bytes());
        EXPECT_TRUE(Near(image, 20, 20, Qt::red)) << function;
        EXPECT_TRUE(Near(image, 80, 20, Qt::white)) << function;
        EXPECT_TRUE(Near(image, 20, 80, Qt::blue)) << function;
        EXPECT_TRUE(Near(image, 80, 80, Qt::green)) << function;
    }
}

// A red square drawn over blue in each binary raster operation.
TEST(TWmfPlayerTest, ShapesMixWithWhatIsDrawnByTheBinaryRasterOperation) {
    // The operations work on the bits of each channel. Red FF0000 over blue 0000FF gives magenta
    // FF00FF both by exclusive or (7) and by or (15), as no bits overlap, and black by and (9).
    // The number 99 is no operation, and the shape is then expected to be painted as with 13, a
    // plain copy.
    const struct {
        int Mix;
        QColor Expected;
    } cases[] = {
        {1, Qt::black}, {4, Qt::cyan}, {6, Qt::yellow},   {7, Qt::magenta}, {9, Qt::black},
        {11, Qt::blue}, {13, Qt::red}, {15, Qt::magenta}, {16, Qt::white},  {99, Qt::red},
    };
    for (const auto& c : cases) {
        TWmfBuilder wmf = Square(0, 0, 255);
        // The blue ground is laid before SetRop2, while shapes still replace what is beneath them;
        // afterwards it would be mixed with the white paper.
        Rect(wmf, 0, 0, 100, 100);
        wmf.Record(Wmf::CreateBrushIndirect, SolidBrush(255, 0, 0)).Words(Wmf::SelectObject, {2});
        wmf.Words(Wmf::SetRop2, {c.Mix});
        Rect(wmf, 20, 20, 80, 80);
        const QImage image = Metafile::RenderWmf(wmf.Bytes());
        EXPECT_TRUE(Near(image, 50, 50, c.Expected))
            << c.Mix << ": " << qPrintable(image.pixelColor(50, 50).name());
        EXPECT_TRUE(Near(image, 10, 10, Qt::blue)) << c.Mix;
    }
}

// Office programs cut a gradient to a shape by inverting the gradient in, painting the shape
// black and inverting the gradient again: outside the shape the two passes cancel exactly, its
// curved edges included.
TEST(TWmfPlayerTest, InvertingTwiceLeavesNoTrace) {
    TWmfBuilder wmf = Square(0, 0, 255);
    Rect(wmf, 0, 0, 100, 100);
    wmf.Record(Wmf::CreateBrushIndirect, SolidBrush(255, 160, 0)).Words(Wmf::SelectObject, {2});
    wmf.Words(Wmf::SetRop2, {7});
    // Painted by exclusive or: blue (0, 0, 255) with (255, 160, 0) gives (255, 160, 255), and the
    // same ellipse again gives back (0, 0, 255). Inside the black circle the second pass meets 0
    // and leaves the brush's own colour.
    wmf.Words(Wmf::Ellipse, {97, 93, 3, 7});
    wmf.Words(Wmf::SetRop2, {13}).Record(Wmf::CreateBrushIndirect, SolidBrush(0, 0, 0));
    wmf.Words(Wmf::SelectObject, {3}).Words(Wmf::Ellipse, {70, 70, 30, 30});
    wmf.Words(Wmf::SetRop2, {7}).Words(Wmf::SelectObject, {2});
    wmf.Words(Wmf::Ellipse, {97, 93, 3, 7});
    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    EXPECT_TRUE(Near(image, 50, 50, QColor(255, 160, 0)));
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // The black circle has a radius of 20 about (50, 50), and the 0.5 measures from pixel
            // centres. One more pixel of distance leaves out its soft edge. Beyond that the
            // colours are compared exactly and not with Near, because even a slight leftover along
            // the ellipse would show as an outline.
            if (std::hypot(x + 0.5 - 50, y + 0.5 - 50) > 21) {
                ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::blue)) << x << "," << y;
            }
        }
    }
}

// A 2 x 2 bitmap stretched over the picture: the colour stretch modes smooth it, the
// black-and-white ones, the default among them, repeat its pixels.
TEST(TWmfPlayerTest, StretchModesSmoothOrRepeatTheBitmapsPixels) {
    const struct {
        int Mode;
        bool Smooth;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        TWmfBuilder wmf;
        wmf.Placeable(0, 0, 100, 100, 96);
        // Mode 0 stands for writing no record at all, which tests the default.
        if (c.Mode != 0) {
            wmf.Words(Wmf::SetStretchBltMode, {c.Mode});
        }
        TRecordBytes stretch;
        stretch.U32(0x00CC0020).U16(0).I16(2).I16(2).I16(0).I16(0);
        wmf.Record(Wmf::StretchDib,
                   stretch.I16(100).I16(100).I16(0).I16(0).Raw(FourColourDib().Bytes()));
        const QImage image = Metafile::RenderWmf(wmf.Bytes());
        EXPECT_TRUE(Near(image, 10, 10, Qt::red)) << c.Mode;
        // The top left bitmap pixel covers 0 to 50 and has its centre at 25. Repeated, it is pure
        // red at 40; smoothed, 40 already lies on the way to the white centre at 75 and must
        // differ from red. At 10, before the first centre, both ways give red.
        EXPECT_EQ(Near(image, 40, 10, Qt::red), !c.Smooth) << c.Mode;
    }
}

// A picture filled through a pattern brush made of the DIB given.
QImage PatternFill(const TRecordBytes& dib) {
    // The picture is 300 pixels wide so that a pattern far larger than the 2 x 2 one can also be
    // told apart along its width.
    TWmfBuilder wmf;
    wmf.Placeable(0, 0, 300, 100, 96);
    wmf.Record(Wmf::CreatePenIndirect, Pen(5, 0, 0, 0, 0)).Words(Wmf::SelectObject, {0});
    wmf.Record(Wmf::DibCreatePatternBrush, TRecordBytes().U16(5).U16(0).Raw(dib.Bytes()));
    wmf.Words(Wmf::SelectObject, {1});
    Rect(wmf, 0, 0, 300, 100);
    return Metafile::RenderWmf(wmf.Bytes());
}

TEST(TWmfPlayerTest, PatternBrushesTileTheirBitmap) {
    const QImage image = PatternFill(FourColourDib());
    EXPECT_TRUE(Near(image, 0, 0, Qt::red));
    EXPECT_TRUE(Near(image, 1, 0, Qt::white));
    EXPECT_TRUE(Near(image, 0, 1, Qt::blue));
    // The bitmap repeats every 2 pixels without scaling, so (3, 3) shows its pixel (1, 1), the
    // green one.
    EXPECT_TRUE(Near(image, 3, 3, Qt::green));
}

// The old pattern brush of a device-dependent one-bit bitmap, 8 x 8 pixels in rows of two bytes,
// top row first: vertical stripes in the text colour for its pixels of 0 and the background
// colour for those of 1.
TEST(TWmfPlayerTest, MonochromePatternBrushesTakeTheTextAndBackgroundColours) {
    TWmfBuilder wmf;
    wmf.Placeable(0, 0, 100, 100, 96);
    wmf.Record(Wmf::CreatePenIndirect, Pen(5, 0, 0, 0, 0)).Words(Wmf::SelectObject, {0});
    TRecordBytes pattern;
    pattern.I16(0).I16(8).I16(8).I16(2).U8(1).U8(1).U32(0).Raw(QByteArray(18, '\0'));
    for (int row = 0; row < 8; ++row) {
        // Bits run from the left, so 0xAA makes the even columns 1 and the odd ones 0. The second
        // byte pads the row to its 16 bits. Column 20 is column 4 of the tile, a 1 and so yellow;
        // column 21 is a 0 and so blue.
        pattern.U8(0xAA).U8(0);
    }
    wmf.Record(Wmf::CreatePatternBrush, pattern).Words(Wmf::SelectObject, {1});
    // The colours are set after the brush is created and selected, so the brush has to take them
    // when it paints, not when it is made.
    wmf.Record(Wmf::SetTextColor, TRecordBytes().Color(0, 0, 255));
    wmf.Record(Wmf::SetBkColor, TRecordBytes().Color(255, 255, 0));
    Rect(wmf, 0, 0, 100, 100);
    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    EXPECT_TRUE(Near(image, 20, 20, Qt::yellow));
    EXPECT_TRUE(Near(image, 21, 20, Qt::blue));
}

// A bitmap whose colour table holds indices into the selected palette.
TEST(TWmfPlayerTest, BitmapsOfPaletteColoursTakeTheSelectedPalettesColours) {
    TWmfBuilder wmf;
    wmf.Placeable(0, 0, 100, 100, 96);
    TRecordBytes palette;
    palette.U16(0x300).U16(17);
    for (int i = 0; i < 17; ++i) {
        // The red of an entry is its index times 15, up to 240 for index 16, so the colour in the
        // image tells which entry was used.
        palette.U8(static_cast<uint8_t>(i * 15)).U8(0).U8(0).U8(0);
    }
    wmf.Record(Wmf::CreatePalette, palette).Words(Wmf::SelectPalette, {0});
    TRecordBytes stretch;
    stretch.U32(0x00CC0020).U16(1).I16(1).I16(2).I16(0).I16(0);
    stretch.I16(100).I16(100).I16(0).I16(0);
    stretch.U32(40).I32(2).I32(1).U16(1).U16(8).U32(0).U32(4).I32(0).I32(0).U32(2).U32(0);
    // The colour table holds two 16-bit indices, 13 and 16, in place of colours; then come the
    // pixels 0 and 1 and two bytes of padding to a full row of four. The left pixel goes through
    // table entry 0 to palette entry 13, red 195, and the right one through entry 1 to 16, red
    // 240.
    stretch.U16(13).U16(16).U8(0).U8(1).U16(0);
    wmf.Record(Wmf::StretchDib, stretch);
    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    EXPECT_TRUE(Near(image, 25, 50, QColor(13 * 15, 0, 0)));
    EXPECT_TRUE(Near(image, 75, 50, QColor(16 * 15, 0, 0)));
}

TEST(TWmfPlayerTest, LargePatternsAreKeptScaledDownToThePatternBound) {
    // A one-bit pattern 512 pixels wide, red on its left half and blue on its right. Kept at the
    // bound, its blue half starts at half the bound; unscaled it would start at 256.
    const int width = 512;
    TRecordBytes dib;
    dib.U32(40).I32(width).I32(1).U16(1).U16(1).U32(0).U32(0).I32(0).I32(0).U32(2).U32(0);
    // The table entries are blue, green, red and a spare byte, so bit 0 means red and bit 1 blue.
    // Each half of the row is 512 / 16 = 32 bytes, or 256 pixels.
    dib.U8(0).U8(0).U8(255).U8(0).U8(255).U8(0).U8(0).U8(0);
    dib.Raw(QByteArray(width / 16, '\0')).Raw(QByteArray(width / 16, '\xff'));
    const QImage image = PatternFill(dib);
    const int side = TMetafileLimits::MaxPatternSide;
    EXPECT_TRUE(Near(image, side / 4, 50, Qt::red));
    // Three quarters of the bound must lie left of 256 for this to tell the two apart: an unscaled
    // pattern would still be red there.
    EXPECT_TRUE(Near(image, side * 3 / 4, 50, Qt::blue));
}

TEST(TWmfPlayerTest, SkipsUnknownRecordsBySize) {
    TWmfBuilder wmf = Square(255, 0, 0);
    TRecordBytes unknown;
    // The parameters begin with a value that would be an absurd record size. A player that skipped
    // just the record's header, not its whole size, would read it as the next record and fail.
    unknown.U32(0xFFFFFFFF).U32(0x0000041B).U32(0);
    wmf.Record(0x0999, unknown);
    Rect(wmf, 0, 0, 100, 100);
    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    EXPECT_TRUE(Near(image, 50, 50, Qt::red));
}

TEST(TWmfPlayerTest, DrawsWindows1251Text) {
    TWmfBuilder wmf;
    wmf.Placeable(0, 0, 200, 60, 96);
    wmf.Record(Wmf::CreateFontIndirect, WmfFontRecord(-40, 204, "Arial", 700))
        .Words(Wmf::SelectObject, {0});
    wmf.Words(Wmf::SetBkMode, {1});
    TRecordBytes text;
    // A count of 3, three bytes and one byte of padding, as the position that follows, y before x,
    // has to start on a whole word. Character set 204 in the font makes the bytes Windows-1251.
    text.U16(3).Raw("\xd8\xd8\xd8").U8(0).I16(10).I16(10);
    wmf.Record(Wmf::TextOut, text);
    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    // Three bold capitals "Ш" fill a good part of their box and nothing beyond it.
    EXPECT_GT(DarkPixels(image, QRect(10, 10, 110, 45)), 600);
    EXPECT_EQ(DarkPixels(image, QRect(150, 0, 50, 60)), 0);
}

TEST(TWmfPlayerTest, ExtTextOutFillsItsOpaqueRectangleAndSpacesByTheAdvances) {
    TWmfBuilder wmf;
    wmf.Placeable(0, 0, 200, 100, 96);
    wmf.Record(Wmf::CreateFontIndirect, WmfFontRecord(-40, 0, "Arial"))
        .Words(Wmf::SelectObject, {0});
    wmf.Words(Wmf::SetBkMode, {1});
    wmf.Record(Wmf::SetBkColor, TRecordBytes().Color(255, 0, 0));
    // Two letters at (10, 50), opaque over (0, 0)-(200, 40), the second 120 units after the first.
    TRecordBytes text;
    // Option 0x0002 asks for the opaque rectangle, which is filled although the background mode is
    // transparent. Unlike the position, its corners are x before y.
    text.I16(50).I16(10).I16(2).U16(0x0002).I16(0).I16(0).I16(200).I16(40).Raw("II");
    text.I16(120).I16(20);
    wmf.Record(Wmf::ExtTextOut, text);

    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    EXPECT_TRUE(Near(image, 100, 20, Qt::red));
    EXPECT_TRUE(Near(image, 100, 60, Qt::white));
    EXPECT_GT(DarkPixels(image, QRect(5, 50, 25, 45)), 50);
    EXPECT_EQ(DarkPixels(image, QRect(40, 41, 80, 59)), 0);
    // The first letter stands at x = 10, so the advance of 120 puts the second at 130, inside this
    // box. The font's own narrow advance would put it within the box checked to be empty above, or
    // before it.
    EXPECT_GT(DarkPixels(image, QRect(125, 50, 25, 45)), 50);
}

TEST(TWmfPlayerTest, ScalesLargePicturesDownToTheImageBound) {
    TWmfBuilder wmf = Square(0, 0, 255);
    // This box takes the place of the 100 x 100 one from Square. It is twice as wide as high, so
    // the width meets the bound and the height becomes half of it.
    wmf.Placeable(0, 0, 32000, 16000, 96);
    Rect(wmf, 0, 0, 16000, 16000);
    const QImage image = Metafile::RenderWmf(wmf.Bytes());
    ASSERT_EQ(image.size(),
              QSize(TMetafileLimits::MaxImageSide, TMetafileLimits::MaxImageSide / 2));
    // The blue half ends at half the bound, so these fixed samples need that half to lie between
    // 1000 and 3000.
    EXPECT_TRUE(Near(image, 1000, 1000, Qt::blue));
    EXPECT_TRUE(Near(image, 3000, 1000, Qt::white));
}

TEST(TWmfPlayerTest, FilesThatCoverThePictureTooOftenFail) {
    // Invisible rectangles over the whole of the largest image cost nothing to draw but count
    // against the budget all the same: their pixels and what their two upright edges cost Qt.
    const int side = TMetafileLimits::MaxImageSide;
    const QRectF whole(0, 0, side, side);
    const double perRecord = TPaintBudget(whole).FillCost(
        whole, TScanConverter::EdgeRows({QPolygonF(whole)}, Qt::OddEvenFill, QSize(side, side)),
        false);
    // Rounded down to whole rectangles: if the budget were 1000 and a rectangle cost 300, allowed
    // would be 3, and the runs would use 2, costing 600, and 4, costing 1200. Leaving out the
    // exact count keeps rounding from deciding the result.
    const int allowed = static_cast<int>(TMetafileLimits::MaxWork / perRecord);
    for (const int count : {allowed - 1, allowed + 1}) {
        TWmfBuilder wmf;
        // The box is stored in signed 16-bit numbers, so this works for a bound of up to 32767.
        wmf.Placeable(0, 0, static_cast<int16_t>(side), static_cast<int16_t>(side), 96);
        wmf.Record(Wmf::CreatePenIndirect, Pen(5, 0, 0, 0, 0)).Words(Wmf::SelectObject, {0});
        wmf.Record(Wmf::CreateBrushIndirect, TRecordBytes().U16(1).Color(0, 0, 0).U16(0));
        wmf.Words(Wmf::SelectObject, {1});
        for (int i = 0; i < count; ++i) {
            Rect(wmf, 0, 0, side, side);
        }
        if (count < allowed) {
            EXPECT_NO_THROW(Metafile::RenderWmf(wmf.Bytes())) << count;
        } else {
            EXPECT_THROW(Metafile::RenderWmf(wmf.Bytes()), EInvalidGraphic) << count;
        }
    }
}

QByteArray Truncated() {
    const QByteArray whole = Square(255, 0, 0).Bytes();
    // Ten bytes are the 6 of the end record and the last 4 of the 8-byte SelectObject before it,
    // so the cut falls inside a record.
    return whole.left(whole.size() - 10);
}

QByteArray SizePastTheEnd() {
    TWmfBuilder wmf = Square(255, 0, 0);
    // The size claims 400 words, while the record holds 7: three of header and four of parameters.
    wmf.RawRecord(400, Wmf::Rectangle, TRecordBytes().I16(10).I16(10).I16(0).I16(0));
    return wmf.Bytes();
}

QByteArray SizeBelowTheRecordHeader() {
    TWmfBuilder wmf = Square(255, 0, 0);
    // A record header alone takes three words. Moving on by two would land inside this record and
    // read its function number as part of a size.
    wmf.RawRecord(2, Wmf::Rectangle, TRecordBytes().I16(10).I16(10).I16(0).I16(0));
    return wmf.Bytes();
}

QByteArray PolygonLongerThanItsRecord() {
    TWmfBuilder wmf = Square(255, 0, 0);
    // The count promises 30000 points, but the words after it hold three.
    wmf.Words(Wmf::Polygon, {30000, 0, 0, 10, 0, 10, 10});
    return wmf.Bytes();
}

QByteArray BitmapLargerThanItsBits() {
    TRecordBytes params;
    params.U32(0x00CC0020).U16(0).I16(2).I16(2).I16(0).I16(0).I16(10).I16(10).I16(0).I16(0);
    // Keeps the first 50 bytes, so the bitmap's header describes more pixels than the record
    // holds.
    params.Raw(FourColourDib().Bytes().left(50));
    return Square(255, 0, 0).Record(Wmf::StretchDib, params).Bytes();
}

QByteArray TooManyObjects() {
    TWmfBuilder wmf = Square(255, 0, 0);
    // Square has already made two objects, so this many more goes past the bound by two.
    for (size_t i = 0; i < TMetafileLimits::MaxObjects; ++i) {
        wmf.Record(Wmf::CreateBrushIndirect, SolidBrush(0, 0, 0));
    }
    return wmf.Bytes();
}

QByteArray TooManySavedStates() {
    TWmfBuilder wmf = Square(255, 0, 0);
    // The <= writes one save more than the bound, with no restore in between to free a place.
    for (size_t i = 0; i <= TMetafileLimits::MaxSavedStates; ++i) {
        wmf.Record(Wmf::SaveDc);
    }
    return wmf.Bytes();
}

QByteArray PaletteLongerThanItsRecord() {
    // Announces 1000 colours of two words each, with room for a single one.
    return Square(255, 0, 0).Words(Wmf::CreatePalette, {0x300, 1000, 0, 0}).Bytes();
}

QByteArray PatternRowsPastTheRecord() {
    TRecordBytes pattern;
    // 100 rows of 2 bytes need 200 bytes after this header, and the record ends after 2.
    pattern.I16(0).I16(8).I16(100).I16(2).U8(1).U8(1).U32(0).Raw(QByteArray(18, '\0'));
    return Square(255, 0, 0).Record(Wmf::CreatePatternBrush, pattern.U16(0)).Bytes();
}

TEST(TWmfPlayerTest, DamagedFilesFailCleanly) {
    // The case without its end record has whole records throughout, unlike the truncated one. Zero
    // units per inch would mean a division by zero, the box from 5 to 5 has no width, and the file
    // with neither placeable header nor window gives nothing to take an image size from.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"not a metafile", QByteArray("GIF89a, not a metafile at all")},
        {"truncated", Truncated()},
        {"without its end record", Square(255, 0, 0).BytesWithoutEnd()},
        {"record size past the end", SizePastTheEnd()},
        {"record size below the header", SizeBelowTheRecordHeader()},
        {"polygon longer than its record", PolygonLongerThanItsRecord()},
        {"bitmap larger than its bits", BitmapLargerThanItsBits()},
        {"placeable header without units", TWmfBuilder().Placeable(0, 0, 10, 10, 0).Bytes()},
        {"placeable header with an empty box", TWmfBuilder().Placeable(5, 5, 5, 10, 96).Bytes()},
        {"no placeable header and no window", TWmfBuilder().Words(Wmf::MoveTo, {0, 0}).Bytes()},
        {"too many objects", TooManyObjects()},
        {"too many saved states", TooManySavedStates()},
        {"palette longer than its record", PaletteLongerThanItsRecord()},
        {"pattern rows past the record", PatternRowsPastTheRecord()},
    };
    for (const auto& [name, bytes] : cases) {
        // The type matters: returning an image or throwing some other exception fails the case.
        EXPECT_THROW(Metafile::RenderWmf(bytes), EInvalidGraphic) << name;
    }
}

}  // namespace
