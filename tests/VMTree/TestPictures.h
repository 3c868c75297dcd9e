#pragma once

#include <QImage>

#include "toolkit/TColor.h"

class TVMTreeView;

// Pictures for the tests of tree views and of what draws from their image lists: every slot
// gets a picture of one colour of its own, so that the colour of an icon on the screen tells
// which slot was drawn, and where exactly.

/// The colour that a test picture fills its slot's icon with, one for each slot.
TColor SlotColor(int slot);
/// The colour of the bottom-left pixel of every test picture, which makes it transparent.
inline constexpr TColor MaskColor = RGB(0, 255, 0);
/// A 16 x 16 picture of `slot`'s colour whose bottom-left pixel is MaskColor.
QImage TestPicture(int slot);

/// The pixel colour of `color` as a QImage holds it, without alpha.
QRgb Rgb(TColor color);
/// A pixel of `image` without its alpha.
inline QRgb PixelAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}
/// `color` mixed half and half with `blend`, as a selected icon shows it.
QRgb Blended(TColor color, TColor blend);

/// Gives every image property of `target` the picture that `pictureOf` makes for its slot.
void AssignPictures(TVMTreeView& target, QImage (*pictureOf)(int slot));
/// Gives every image property of `target` the test picture of its slot.
void AssignTestPictures(TVMTreeView& target);

/// The slot whose test picture covers the 16 x 16 square at (x, y) of `image` exactly: every
/// pixel in the slot's colour (mixed with `blend` unless it is clNone) but the bottom-left one,
/// which shows `background`. -1 when no slot does.
int IconAt(const QImage& image, int x, int y, TColor background, TColor blend = clNone);
/// Whether the hollow fallback square stands at (x, y): black over pixels 1 to 13 of its
/// outline, `background` inside and around it.
bool FallbackAt(const QImage& image, int x, int y, TColor background);
