/*
 * Gives a tree view its shared look: colours and row metrics first, then pictures. The pictures
 * are listed in tables that pair a setter of the view with a slot number, and one loop fetches the
 * image for each slot and hands it to its setter. A further picture therefore needs only a table
 * row.
 */
#include "Main/WindowTreeSettings.h"

#include "VMTree/VMTree.h"
#include "resources/TPictures.h"
#include "toolkit/TBitmap.h"

namespace {

using TPictureSetter = void (TVMTreeView::*)(const TBitmap&);

// Setter is a pointer to a member function, called on the view being set up; Slot is the number
// passed to TPictures::TreeImage.
struct TPictureSlot {
    TPictureSetter Setter;
    int Slot;
};

// The pictures that every tree view of the window shows, and the four label pictures that only
// the first one has; the others show the fallback square for labels.
const TPictureSlot CommonPictures[] = {
    {&TVMTreeView::SetImgCloseTriangle, IdxCloseTriangle},
    {&TVMTreeView::SetImgOpenTriangle, IdxOpenTriangle},
    {&TVMTreeView::SetImgNote, IdxNote},
    {&TVMTreeView::SetImgFolder, IdxFolder},
    {&TVMTreeView::SetImgTrash, IdxTrash},
    {&TVMTreeView::SetImgSearch, IdxSearch},
    {&TVMTreeView::SetImgVMF, IdxVMF},
    {&TVMTreeView::SetImgVM, IdxVM},
    {&TVMTreeView::SetImgAlias, IdxAlias},
    {&TVMTreeView::SetImgPrinter, IdxPrinter},
    {&TVMTreeView::SetImgClipboard, IdxClipboard},
};
const TPictureSlot LabelPictures[] = {
    {&TVMTreeView::SetImgN1, IdxN1},
    {&TVMTreeView::SetImgN2, IdxN2},
    {&TVMTreeView::SetImgN3, IdxN3},
    {&TVMTreeView::SetImgN4, IdxN4},
};

// N is deduced from the array, so tables of different lengths share this loop without a separate
// count.
template <std::size_t N>
void SetPictures(TVMTreeView* view, const TPictureSlot (&pictures)[N]) {
    for (const TPictureSlot& picture : pictures) {
        TBitmap bitmap;
        bitmap.SetImage(TPictures::TreeImage(picture.Slot));
        (view->*picture.Setter)(bitmap);
    }
}

}  // namespace

// The view must not be null, as it is used unchecked.
void ApplyWindowTreeSettings(TVMTreeView* view, bool labels) {
    view->SetColor(clBtnHighlight);
    view->SetColorSel(RGB(11, 1, 197));
    view->SetColorSelText(clWhite);
    view->SetColorItem(RGB(11, 1, 197));
    view->SetCtl3D(false);
    view->SetItemHeight(19);
    view->SetLevelMargin(22);
    view->SetItalic(false);
    view->SetOffFillRect(false);
    SetPictures(view, CommonPictures);
    // Without labels the four label setters are not called at all.
    if (labels) {
        SetPictures(view, LabelPictures);
    }
}
