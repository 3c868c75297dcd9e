/*
 * Draws masked images onto bitmaps and reads single pixels back to see which colour won. A helper
 * paints a picture on the mask colour, AddMasked cuts it into cells 16 pixels wide and makes the
 * mask colour transparent, and Draw combines one cell with the list's background colour, blend
 * colour and style.
 */
#include "toolkit/TImageList.h"

#include <gtest/gtest.h>

#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"

namespace {

// A 16 x 16 picture: green (the mask colour) everywhere but a 4 x 4 square of `color` at
// (2, 3).
void Picture(TBitmap& bitmap, TColor color, int width = 16) {
    bitmap.SetSize(width, 16);
    bitmap.Canvas().Brush().SetColor(clLime);
    bitmap.Canvas().FillRect(TRect{0, 0, width, 16});
    bitmap.Canvas().Brush().SetColor(color);
    // Right and bottom edges are exclusive: this covers x 2 to 5 and y 3 to 6. It has to follow
    // the green fill, which would paint over it.
    bitmap.Canvas().FillRect(TRect{2, 3, 6, 7});
}

TEST(TImageListTest, DrawsMaskedImagesInTheBackgroundAndBlendColours) {
    struct TCase {
        TColor Bk;
        TDrawingStyle Style;
        TColor Blend;
        TColor Opaque;       // expected at an opaque pixel
        TColor Transparent;  // expected at a transparent pixel
    };
    const TColor canvasColor = clSilver;
    // The selected style averages the image with the blend colour, rounding down: (200, 100, 0)
    // with (0, 0, 255) gives (100, 50, 127). Transparent pixels are not blended, and clNone as
    // background or blend colour turns that step off.
    const TCase cases[] = {
        {clWhite, dsNormal, clBlue, RGB(200, 100, 0), clWhite},
        {clNone, dsNormal, clBlue, RGB(200, 100, 0), canvasColor},
        {clWhite, dsSelected, RGB(0, 0, 255), RGB(100, 50, 127), clWhite},
        {clWhite, dsSelected, clNone, RGB(200, 100, 0), clWhite},
    };
    for (const TCase& c : cases) {
        TBitmap picture;
        Picture(picture, RGB(200, 100, 0));
        TImageList images;
        EXPECT_EQ(images.AddMasked(picture, clLime), 0);
        images.SetBkColor(c.Bk);
        images.SetBlendColor(c.Blend);
        images.SetDrawingStyle(c.Style);

        TBitmap target(30, 30);
        target.Canvas().Brush().SetColor(canvasColor);
        target.Canvas().FillRect(TRect{0, 0, 30, 30});
        images.Draw(target.Canvas(), 10, 5, 0);
        // The square's first pixel: 10 + 2 and 5 + 3.
        EXPECT_EQ(target.Pixel(12, 8), c.Opaque) << std::hex << c.Opaque;
        EXPECT_EQ(target.Pixel(10, 5), c.Transparent);
        // The last pixel of the cell, 10 + 15 and 5 + 15, so the background must fill the cell to
        // its corner.
        EXPECT_EQ(target.Pixel(25, 20), c.Transparent);
        // Outside the 16 x 16 cell nothing changes.
        EXPECT_EQ(target.Pixel(26, 5), canvasColor);
        EXPECT_EQ(target.Pixel(10, 21), canvasColor);
    }
}

TEST(TImageListTest, AWideBitmapGivesOneImagePerCellAndBadIndexesDrawNothing) {
    TBitmap picture;
    Picture(picture, clRed, 32);
    picture.Canvas().Brush().SetColor(clBlue);
    // A single pixel at the top left of the second cell tells the two images apart.
    picture.Canvas().FillRect(TRect{16, 0, 17, 1});
    TImageList images;
    EXPECT_EQ(images.AddMasked(picture, clLime), 0);
    EXPECT_EQ(images.Count(), 2);
    images.SetBkColor(clWhite);

    TBitmap target(16, 16);
    images.Draw(target.Canvas(), 0, 0, 1);
    EXPECT_EQ(target.Pixel(0, 0), clBlue);
    // Image 0 has its red square here, so white shows that image 1 came from its own cell.
    EXPECT_EQ(target.Pixel(3, 4), clWhite);
    // Index 2 equals Count. Had either call drawn image 0, its transparent corner would have
    // turned the blue pixel white.
    images.Draw(target.Canvas(), 0, 0, 2);
    images.Draw(target.Canvas(), 0, 0, -1);
    EXPECT_EQ(target.Pixel(0, 0), clBlue);
}

}  // namespace
