/*
 * Checks resizing, reads outside the bounds and copying by painting through the canvas and reading
 * single pixels back.
 */
#include "toolkit/TBitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(TBitmapTest, StartsWhiteAndKeepsItsPixelsWhenResized) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetSize(4, 3);
    EXPECT_EQ(bitmap.Pixel(3, 2), clWhite);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(TRect{0, 0, 4, 3});
    // Columns 0 to 3 keep their red, and the added columns 4 and 5 start white.
    bitmap.SetWidth(6);
    EXPECT_EQ(bitmap.Pixel(3, 2), clRed);
    EXPECT_EQ(bitmap.Pixel(4, 2), clWhite);
    bitmap.SetHeight(1);
    EXPECT_EQ(bitmap.Height(), 1);
    EXPECT_EQ(bitmap.Pixel(0, 0), clRed);
    EXPECT_EQ(bitmap.Pixel(0, 1), clNone);
    EXPECT_EQ(bitmap.Pixel(-1, 0), clNone);
}

TEST(TBitmapTest, AssignCopiesThePixels) {
    TBitmap bitmap(2, 2);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(TRect{1, 1, 2, 2});
    TBitmap other;
    other.Assign(bitmap);
    // Painted after the Assign, so (0, 0) staying white in `other` shows that the two share no
    // pixels.
    bitmap.Canvas().FillRect(TRect{0, 0, 1, 1});
    EXPECT_EQ(other.Width(), 2);
    EXPECT_EQ(other.Pixel(1, 1), clRed);
    EXPECT_EQ(other.Pixel(0, 0), clWhite);
}

}  // namespace
