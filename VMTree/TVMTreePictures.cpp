#include "VMTree/TVMTreePictures.h"

#include "VMTree/VMTreeTypes.h"
#include "platform/Exception.h"
#include "toolkit/TImageList.h"

namespace {

// The property whose picture fills each slot of the image list, in slot order.
constexpr std::array<TTreePicture, ImageSlotCount> kPictureOfSlot{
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

constexpr int kImageSize = 16;

}  // namespace

TVMTreePictures::TVMTreePictures() : fallback_(kImageSize, kImageSize) {
    TCanvas& canvas = fallback_.Canvas();
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetColor(clWhite);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Rectangle(1, 1, 14, 14);
    canvas.Release();
}

std::size_t TVMTreePictures::Checked(int index) {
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
    auto images = std::make_unique<TImageList>(kImageSize, kImageSize);
    for (const TTreePicture property : kPictureOfSlot) {
        const TBitmap& picture = Picture(property);
        if (picture.Width() == kImageSize && picture.Height() == kImageSize) {
            images->AddMasked(picture, picture.Pixel(0, kImageSize - 1));
        } else {
            images->AddMasked(fallback_, clWhite);
        }
    }
    return images;
}
