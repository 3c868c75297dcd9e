/*
 * Keeps the tree's pictures by property index and turns them into an image list in slot order.
 * Reading and setting a picture share one range check, which throws EListError. The build walks
 * the slot table, whose order differs from that of the properties, and puts in a box drawn once by
 * the constructor for a picture of another size.
 */
#include "VMTree/TVMTreePictures.h"

#include "VMTree/VMTreeTypes.h"
#include "platform/EListError.h"
#include "toolkit/TImageList.h"

namespace {

// The property whose picture fills each slot of the image list, in slot order.
constexpr std::array<TTreePicture, ImageSlotCount> PictureOfSlot{
    tpFolder,         // IdxFolder
    tpVM,             // IdxVM
    tpVMF,            // IdxVMF
    tpNote,           // IdxNote
    tpSearch,         // IdxSearch
    tpTrash,          // IdxTrash
    tpCloseTriangle,  // IdxCloseTriangle
    tpOpenTriangle,   // IdxOpenTriangle
    tpAlias,          // IdxAlias
    tpPrinter,        // IdxPrinter
    tpClipboard,      // IdxClipboard
    tpN1,             // IdxN1
    tpN2,             // IdxN2
    tpN3,             // IdxN3
    tpN4,             // IdxN4
};

constexpr int ImageSize = 16;

}  // namespace

TVMTreePictures::TVMTreePictures() : fallback_(ImageSize, ImageSize) {
    TCanvas& canvas = fallback_.Canvas();
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetColor(clWhite);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Rectangle(1, 1, 14, 14);
    canvas.Release();
}

std::size_t TVMTreePictures::Checked(int index) {
    // Tested before the cast, which would turn -1 into a huge position.
    if (index < 0 || index >= Count) {
        throw EListError(index);
    }
    return static_cast<std::size_t>(index);
}

const TBitmap& TVMTreePictures::Picture(int index) const {
    return pictures_[Checked(index)];
}

void TVMTreePictures::SetPicture(int index, const TBitmap& picture) {
    pictures_[Checked(index)].Assign(picture);
}

std::unique_ptr<TImageList> TVMTreePictures::BuildImageList() const {
    auto images = std::make_unique<TImageList>(ImageSize, ImageSize);
    // Each pass adds exactly one image: a skipped slot would shift all later ones.
    for (const TTreePicture property : PictureOfSlot) {
        const TBitmap& picture = Picture(property);
        if (picture.Width() == ImageSize && picture.Height() == ImageSize) {
            // The bottom-left pixel, (0, 15), gives the transparent colour; the size test ensures
            // it exists.
            images->AddMasked(picture, picture.Pixel(0, ImageSize - 1));
        } else {
            // White is also the box's fill, so its inside is transparent.
            images->AddMasked(fallback_, clWhite);
        }
    }
    return images;
}
