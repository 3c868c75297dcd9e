/*
 * Builds one-colour 16 x 16 pictures for the image slots and recognises them again in rendered
 * images. SlotColor is the shared key: TestPicture fills a picture with a slot's colour,
 * AssignPictures hands such pictures to a tree view, and IconAt compares a drawn square with the
 * same colours to get the slot back. All comparisons use colours without alpha, so Rgb, Blended
 * and PixelAt give values that can be compared directly. FallbackAt checks for the hollow square
 * instead of a picture.
 */
#include "tests/VMTree/TestPictures.h"

#include <array>

#include "VMTree/VMTree.h"
#include "toolkit/TBitmap.h"

TColor SlotColor(int slot) {
    // The order of the entries is the slot numbering, and the colours must stay distinct, since
    // IconAt returns the first slot that matches.
    static constexpr std::array<TColor, ImageSlotCount> Colors{
        RGB(200, 40, 40),   RGB(40, 40, 200), RGB(40, 160, 40),   RGB(120, 120, 120),
        RGB(220, 160, 0),   RGB(100, 60, 20), RGB(0, 160, 160),   RGB(160, 0, 160),
        RGB(250, 100, 150), RGB(60, 100, 60), RGB(150, 200, 250), RGB(255, 128, 0),
        RGB(128, 255, 128), RGB(0, 0, 90),    RGB(90, 0, 0),
    };
    // at() throws for a slot past the end, and a negative slot becomes a huge index and throws
    // too.
    return Colors.at(static_cast<std::size_t>(slot));
}

QImage TestPicture(int slot) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Rgb(SlotColor(slot)));
    // This must follow the fill, which would otherwise overwrite the mask pixel.
    image.setPixel(0, 15, Rgb(MaskColor));
    return image;
}

QRgb Rgb(TColor color) {
    return ColorToQColor(color).rgb() & 0xFFFFFF;
}

QRgb Blended(TColor color, TColor blend) {
    const QColor a = ColorToQColor(color);
    const QColor b = ColorToQColor(blend);
    // Each channel is halved with integer division: RGB(200, 40, 40) with RGB(255, 0, 0) gives
    // (227, 20, 20), as 455 / 2 rounds down.
    return qRgb((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2) &
           0xFFFFFF;
}

int IconAt(const QImage& image, int x, int y, TColor background, TColor blend) {
    // Two opposite corners inside the image mean that the whole square is inside.
    if (!image.valid(x, y) || !image.valid(x + 15, y + 15)) {
        return -1;
    }
    for (int slot = 0; slot < ImageSlotCount; ++slot) {
        const QRgb fill = blend == clNone ? Rgb(SlotColor(slot)) : Blended(SlotColor(slot), blend);
        bool match = true;
        for (int dy = 0; dy < 16 && match; ++dy) {
            for (int dx = 0; dx < 16 && match; ++dx) {
                // The masked pixel shows the background unblended, even when the icon itself is
                // blended.
                const QRgb expected = dx == 0 && dy == 15 ? Rgb(background) : fill;
                match = PixelAt(image, x + dx, y + dy) == expected;
            }
        }
        if (match) {
            return slot;
        }
    }
    return -1;
}

bool FallbackAt(const QImage& image, int x, int y, TColor background) {
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 16; ++dx) {
            // The outline is 13 pixels wide and high, so column and row 0, 14 and 15 must show the
            // background. There is no bounds check here, so the caller keeps the square inside the
            // image.
            const bool inSquare = dx >= 1 && dx <= 13 && dy >= 1 && dy <= 13;
            const bool outline = inSquare && (dx == 1 || dx == 13 || dy == 1 || dy == 13);
            const QRgb expected = outline ? Rgb(clBlack) : Rgb(background);
            if (PixelAt(image, x + dx, y + dy) != expected) {
                return false;
            }
        }
    }
    return true;
}

void AssignPictures(TVMTreeView& target, QImage (*pictureOf)(int slot)) {
    using TSetter = void (TVMTreeView::*)(const TBitmap&);
    const auto assign = [&target, pictureOf](TSetter setter, int slot) {
        TBitmap bitmap;
        bitmap.SetImage(pictureOf(slot));
        (target.*setter)(bitmap);
    };
    // Each picture goes in through its own property, so that a property that fills the wrong
    // slot shows as the wrong picture.
    assign(&TVMTreeView::SetImgFolder, IdxFolder);
    assign(&TVMTreeView::SetImgVM, IdxVM);
    assign(&TVMTreeView::SetImgVMF, IdxVMF);
    assign(&TVMTreeView::SetImgNote, IdxNote);
    assign(&TVMTreeView::SetImgSearch, IdxSearch);
    assign(&TVMTreeView::SetImgTrash, IdxTrash);
    assign(&TVMTreeView::SetImgCloseTriangle, IdxCloseTriangle);
    assign(&TVMTreeView::SetImgOpenTriangle, IdxOpenTriangle);
    assign(&TVMTreeView::SetImgAlias, IdxAlias);
    assign(&TVMTreeView::SetImgPrinter, IdxPrinter);
    assign(&TVMTreeView::SetImgClipboard, IdxClipboard);
    assign(&TVMTreeView::SetImgN1, IdxN1);
    assign(&TVMTreeView::SetImgN2, IdxN2);
    assign(&TVMTreeView::SetImgN3, IdxN3);
    assign(&TVMTreeView::SetImgN4, IdxN4);
}

void AssignTestPictures(TVMTreeView& target) {
    AssignPictures(target, TestPicture);
}
