#pragma once

#include <array>
#include <memory>

#include "toolkit/TBitmap.h"

class TImageList;

/// The image properties of a tree view by index, in their published order. The index is not
/// the picture's slot in the image list.
enum TTreePicture : int {
    tpCloseTriangle,
    tpOpenTriangle,
    tpNote,
    tpFolder,
    tpTrash,
    tpSearch,
    tpVMF,
    tpVM,
    tpAlias,
    tpPrinter,
    tpClipboard,
    tpN1,
    tpN2,
    tpN3,
    tpN4,
};

/// The fifteen source pictures of a tree view, kept by property index, and the hollow square
/// that stands in for every picture that is not 16 x 16. The image list is built from them once;
/// pictures assigned later stay here and are not shown.
class TVMTreePictures {
public:
    static constexpr int Count = 15;

    /// Empty pictures and the fallback square.
    TVMTreePictures();

    /// The picture of property `index`; EListError outside 0 to Count - 1.
    const TBitmap& Picture(int index) const;
    /// Copies `picture` into the picture of property `index`; EListError outside 0 to
    /// Count - 1.
    void SetPicture(int index, const TBitmap& picture);

    /// A white 16 x 16 bitmap with a one-pixel black square over pixels 1 to 13.
    const TBitmap& Fallback() const { return fallback_; }

    /// A new list of 16 x 16 masked images holding the pictures in slot order: a 16 x 16
    /// picture with the colour of its bottom-left pixel transparent, any other the fallback
    /// square with white transparent.
    std::unique_ptr<TImageList> BuildImageList() const;

private:
    /// `index` as a position in the array; EListError outside 0 to Count - 1.
    static std::size_t Checked(int index);

    std::array<TBitmap, Count> pictures_;
    TBitmap fallback_;
};
