#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "VMTree/TVMTreePictures.h"
#include "VMTree/VMTreeTypes.h"
#include "listbox/TSimpleListBox.h"
#include "toolkit/TImageList.h"

class TVestamoor;
class TVMFolder;
class TVMNote;

/// A list box that shows a store as a tree of folders and notes. Beside the list box's rows it
/// keeps `Rows`, the item of every row in display order: the store root on row 0, and below an
/// expanded folder its sub-folders and then its notes, each folder sorted by text when it is
/// listed. Whether a folder is expanded is read from that order alone. A choice on a folder row
/// expands or collapses it; every row is painted by the view with its icon, triangle, count and
/// title, from an image list built once from the view's fifteen pictures.
class TVMTreeView : public TSimpleListBox {
    Q_OBJECT

public:
    /// An unbound view: no rows, no image list, empty pictures.
    explicit TVMTreeView(QWidget* parent = nullptr);
    ~TVMTreeView() override;

    // Rows.

    /// The root the view shows, or null while unbound.
    TVestamoor* Store() const { return store_; }
    /// Binds the view to `root` and rebuilds it; binding the root it shows already changes
    /// nothing. Throws EInvalidOperation for null: a view is bound to a root or not at all.
    void SetStore(TVestamoor* root);
    /// Builds the image list if there is none yet, then shows the root and its direct children,
    /// all collapsed, with the root row on top and selected. Does nothing while unbound.
    void Rebuild();
    /// Inserts the children of the folder at `row` below it, sub-folders first, sorted by text,
    /// scrolling down so that as many of them as fit can be seen; the selection stays. Nothing
    /// happens for a note or an empty folder. It does not test whether the folder is expanded
    /// already: collapse it first.
    void Expand(int row);
    /// Removes every row below the folder at `row` whose item lies inside that folder; the top
    /// row and the selected row numbers stay. Nothing happens unless `row` is an expanded
    /// folder.
    void Collapse(int row);
    /// The item of the selected row; EListError "List index out of bounds (-1)" without one.
    TVMNote* SelectedItem() const;
    /// The item of `row`; EListError outside 0 to Count() - 1.
    TVMNote* ItemAt(int row) const;
    /// The item of every row, in display order.
    const std::vector<TVMNote*>& Rows() const { return rows_; }
    /// Whether the row after `row` holds a child of the item at `row`: that is how an expanded
    /// folder shows. False for the last row and for rows that do not exist.
    bool IsExpanded(int row) const;

    /// Lists the store anew as it is now, for a store that changed under the rows: the folders
    /// that were expanded stay expanded, each sorted by text again, and the selection stays on
    /// its item. With `reveal`, the folders above that item are expanded too and its row is
    /// selected. The items of `gone` (deleted, or about to be) are passed over without being
    /// looked at. The top row stays unless the selected row would be out of view; a selected
    /// item that is no longer in the store leaves the selection on the same row number.
    void Refresh(const TVMNote* reveal = nullptr,
                 const std::unordered_set<const TVMNote*>* gone = nullptr);

    /// A choice on `row`: a folder row other than the root's is expanded, or collapsed when it
    /// is expanded, and then OnChoice is raised. Row -1, the root row and note rows change
    /// nothing and raise nothing.
    void DoChoice(int row) override;

    /// A screen reader takes the view for a tree and its rows for tree items.
    QAccessible::Role AccessibleRole() const override { return QAccessible::Tree; }
    QAccessible::Role RowAccessibleRole() const override { return QAccessible::TreeItem; }

    /// A folder that the view lists in the order it holds its items instead of sorting it
    /// (the working window's search result, whose hits stand in the order they were found);
    /// null, as at creation, sorts every folder.
    const TVMFolder* KeptInOrder() const { return keptInOrder_; }
    void SetKeptInOrder(const TVMFolder* folder) { keptInOrder_ = folder; }

    // Dragging rows.

    /// Whether a left press on a row, followed by a move of the pointer past the system's drag
    /// distance with the button held, drags that row's item (`BeginRowDrag`); off.
    bool DragRows() const { return dragRows_; }
    void SetDragRows(bool value) { dragRows_ = value; }
    /// Begins to drag the item of the row last pressed at once. The drag ends the press under
    /// way, which does not count as a choice.
    void BeginRowDrag();
    /// The item of the drag under way, or of the one that has just ended while its drop is
    /// being handled; null before the first drag.
    TVMNote* DraggedItem() const { return dragged_; }

    /// A screen reader reads the title; for a folder the count the row shows, and for a folder
    /// with a triangle whether it is open ("открыта") or closed ("закрыта").
    QString RowAccessibleName(int row) const override;
    /// The row's level in the tree, the root's row being level 1: "уровень 2" for a top-level
    /// folder. It is the description, since that is what a screen reader reads of a row beyond
    /// its name and states.
    QString RowAccessibleDescription(int row) const override;
    /// The level of `row` in the tree: 1 for the root's row, 2 for its children, and so on.
    int RowLevel(int row) const;
    /// A folder row with a triangle can be expanded, and is expanded or collapsed.
    void RowAccessibleState(int row, QAccessible::State& state) const override;

    // Painting.

    /// Paints one row, through the shared off-screen bitmap when OffScreen() is set and
    /// straight onto Canvas() otherwise. Never raises OnDrawItem.
    void DrawItem(int row, TRect rect, TOwnerDrawState state) override;
    /// Paints row `row` into `rect` of `canvas`: background, icon, triangle, lines, the count
    /// or alias marker at the right end, and the title.
    void PaintRow(int row, TRect rect, TOwnerDrawState state, TCanvas& canvas);
    /// Draws the icon that the view shows for `item` at (x, y) of `canvas`; nothing before the
    /// image list is built.
    void DrawItemIcon(TVMNote* item, int x, int y, TCanvas& canvas, TDrawingStyle style);
    /// DrawItemIcon for SelectedItem(); fails like it without a selected row.
    void DrawSelectedIcon(int x, int y, TCanvas& canvas, TDrawingStyle style);
    /// Draws image `slot` of the image list at (x, y) of `canvas`; nothing before the image list
    /// is built.
    void DrawImage(int slot, int x, int y, TCanvas& canvas, TDrawingStyle style);
    /// The image list, built at the first Rebuild; null before.
    TImageList* Images() const { return images_.get(); }

    // Settings. Each visual setting repaints when it changes.

    /// The indentation of one level in pixels; 20.
    int LevelMargin() const { return levelMargin_; }
    void SetLevelMargin(int value);
    /// Whether folder titles are bold; true.
    bool BoldFolder() const { return boldFolder_; }
    void SetBoldFolder(bool value);
    /// The colour of the line under every row; white.
    TColor ColorLine() const { return colorLine_; }
    void SetColorLine(TColor value);
    /// The colour the selected row's icon is blended with; navy. The image list takes a new
    /// value at the next Rebuild.
    TColor ColorItem() const { return colorItem_; }
    void SetColorItem(TColor value);
    /// Whether all titles are italic; false.
    bool Italic() const { return italic_; }
    void SetItalic(bool value);
    /// Where folder triangles stand; ttFar.
    TTriangleType TriangleType() const { return triangleType_; }
    void SetTriangleType(TTriangleType value);
    /// Whether rows are painted through the shared off-screen bitmap; true. Takes effect at
    /// the next paint.
    bool OffScreen() const { return offScreen_; }
    void SetOffScreen(bool value);
    /// Whether a row's background is left unfilled, so that what was there before shows where
    /// nothing is drawn; false. Takes effect at the next paint.
    bool OffFillRect() const { return offFillRect_; }
    void SetOffFillRect(bool value);

    // Pictures. Each is copied into the view; only those present at the first Rebuild are shown.

    /// The picture of image property `index` (0 to 14, in the order of the setters below).
    const TBitmap& Image(int index) const { return pictures_.Picture(index); }
    /// Copies `picture` into image property `index`; EListError outside 0 to 14.
    void SetImage(int index, const TBitmap& picture);
    /// The square shown for every picture that is not 16 x 16.
    const TBitmap& FallbackImage() const { return pictures_.Fallback(); }

    const TBitmap& ImgCloseTriangle() const { return Image(tpCloseTriangle); }
    void SetImgCloseTriangle(const TBitmap& v) { SetImage(tpCloseTriangle, v); }
    const TBitmap& ImgOpenTriangle() const { return Image(tpOpenTriangle); }
    void SetImgOpenTriangle(const TBitmap& v) { SetImage(tpOpenTriangle, v); }
    const TBitmap& ImgNote() const { return Image(tpNote); }
    void SetImgNote(const TBitmap& v) { SetImage(tpNote, v); }
    const TBitmap& ImgFolder() const { return Image(tpFolder); }
    void SetImgFolder(const TBitmap& v) { SetImage(tpFolder, v); }
    const TBitmap& ImgTrash() const { return Image(tpTrash); }
    void SetImgTrash(const TBitmap& v) { SetImage(tpTrash, v); }
    const TBitmap& ImgSearch() const { return Image(tpSearch); }
    void SetImgSearch(const TBitmap& v) { SetImage(tpSearch, v); }
    const TBitmap& ImgVMF() const { return Image(tpVMF); }
    void SetImgVMF(const TBitmap& v) { SetImage(tpVMF, v); }
    const TBitmap& ImgVM() const { return Image(tpVM); }
    void SetImgVM(const TBitmap& v) { SetImage(tpVM, v); }
    const TBitmap& ImgAlias() const { return Image(tpAlias); }
    void SetImgAlias(const TBitmap& v) { SetImage(tpAlias, v); }
    const TBitmap& ImgPrinter() const { return Image(tpPrinter); }
    void SetImgPrinter(const TBitmap& v) { SetImage(tpPrinter, v); }
    const TBitmap& ImgClipboard() const { return Image(tpClipboard); }
    void SetImgClipboard(const TBitmap& v) { SetImage(tpClipboard, v); }
    const TBitmap& ImgN1() const { return Image(tpN1); }
    void SetImgN1(const TBitmap& v) { SetImage(tpN1, v); }
    const TBitmap& ImgN2() const { return Image(tpN2); }
    void SetImgN2(const TBitmap& v) { SetImage(tpN2, v); }
    const TBitmap& ImgN3() const { return Image(tpN3); }
    void SetImgN3(const TBitmap& v) { SetImage(tpN3, v); }
    const TBitmap& ImgN4() const { return Image(tpN4); }
    void SetImgN4(const TBitmap& v) { SetImage(tpN4, v); }

protected:
    /// Paints as the list box does; after the first paint, posts one warm-up of the glyphs of
    /// the rows' fonts (see WarmGlyphs) to the event loop.
    void paintEvent(QPaintEvent* event) override;
    void MouseDown(TMouseButton button, TShiftState shift, TPoint pos) override;
    void MouseMove(TShiftState shift, TPoint pos) override;
    void MouseUp(TMouseButton button, TShiftState shift, TPoint pos) override;

private:
    /// Whether `row` shows a folder with a triangle: not the root, with something inside.
    bool HasTriangle(int row) const;
    /// The folder at `row`, or null when the item there is not a folder.
    TVMFolder* FolderAt(int row) const;
    /// Sorts `folder` by text before it is listed, unless it is kept in order.
    void SortForListing(TVMFolder& folder) const;
    /// Inserts the sub-folders and then the notes of `folder` into the rows at `at`.
    void InsertChildren(int at, const TVMFolder& folder);
    /// The top row after `added` rows were inserted below the selection: the last inserted row
    /// becomes the last whole visible row when they do not fit, but the list never scrolls up.
    int TopAfterInsert(int added) const;
    /// Writes every character a row can show, in each style of the rows' font, onto a scratch
    /// bitmap of the row buffer's kind; the pixels are thrown away.
    void WarmGlyphs();
    void PaintDirect(int row, TRect rect, TOwnerDrawState state);
    void PaintOffScreen(int row, TRect rect, TOwnerDrawState state);

    std::vector<TVMNote*> rows_;
    TVestamoor* store_ = nullptr;
    int levelMargin_ = 20;
    bool boldFolder_ = true;
    TColor colorLine_ = clWhite;
    TColor colorItem_ = clNavy;
    bool italic_ = false;
    TTriangleType triangleType_ = ttFar;
    TVMTreePictures pictures_;
    bool offScreen_ = true;
    bool offFillRect_ = false;
    std::unique_ptr<TImageList> images_;
    bool dragRows_ = false;
    const TVMFolder* keptInOrder_ = nullptr;
    // Where the left button went down and on which item, while it is held.
    bool pressed_ = false;
    TPoint pressPos_;
    TVMNote* pressedItem_ = nullptr;
    TVMNote* dragged_ = nullptr;
    bool beginningDrag_ = false;
    bool glyphsWarmed_ = false;
};
