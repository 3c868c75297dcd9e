/*
 * Applies a fixed look and picture set to the tree view in its constructor, then counts DrawItem
 * calls until TakePainted collects them. A benchmark can thus check that rows were drawn during
 * the step it timed.
 */
#include "bench/TBenchTreeView.h"

#include "resources/TPictures.h"
#include "toolkit/TBitmap.h"
#include "toolkit/TFont.h"

namespace {

struct TPictureSlot {
    TTreePicture Property;
    int Slot;
};

// The image properties are numbered apart from the image list's slots; each property gets the
// program's picture of the slot it fills.
constexpr TPictureSlot PictureSlots[] = {
    {tpCloseTriangle, IdxCloseTriangle},
    {tpOpenTriangle, IdxOpenTriangle},
    {tpNote, IdxNote},
    {tpFolder, IdxFolder},
    {tpTrash, IdxTrash},
    {tpSearch, IdxSearch},
    {tpVMF, IdxVMF},
    {tpVM, IdxVM},
    {tpAlias, IdxAlias},
    {tpPrinter, IdxPrinter},
    {tpClipboard, IdxClipboard},
    {tpN1, IdxN1},
    {tpN2, IdxN2},
    {tpN3, IdxN3},
    {tpN4, IdxN4},
};

}  // namespace

TBenchTreeView::TBenchTreeView(QWidget* parent) : TVMTreeView(parent) {
    SetColor(clBtnHighlight);
    SetColorSel(RGB(11, 1, 197));
    SetColorSelText(clWhite);
    SetColorItem(RGB(11, 1, 197));
    SetColorLine(clSilver);
    SetCtl3D(false);
    SetItemHeight(19);
    SetLevelMargin(22);
    SetScrollBarAlways(true);
    SetFont(TFont(QStringLiteral("MS Sans Serif"), 11));
    // `slot` selects the source picture and `property` the place it goes; the two numberings must
    // not be swapped.
    for (const auto [property, slot] : PictureSlots) {
        TBitmap picture;
        picture.SetImage(TPictures::TreeImage(slot));
        SetImage(property, picture);
    }
}

// Counts calls, so a row drawn twice counts twice; the base class still does the drawing.
void TBenchTreeView::DrawItem(int row, TRect rect, TOwnerDrawState state) {
    ++painted_;
    TVMTreeView::DrawItem(row, rect, state);
}

// Resets the count, so a call just before a step discards earlier painting.
int TBenchTreeView::TakePainted() {
    const int painted = painted_;
    painted_ = 0;
    return painted;
}
