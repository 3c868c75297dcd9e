#include "VMTree/TVMTreeView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>

#include "VM/VM.h"
#include "VMTree/ItemImageSlot.h"
#include "VMTree/TRowBuffer.h"
#include "VMTree/TVMRowPainter.h"
#include "platform/EListError.h"
#include "toolkit/AnsiText.h"
#include "toolkit/EInvalidOperation.h"
#include "toolkit/ShownText.h"
#include "toolkit/TApplicationGuard.h"
#include "toolkit/TBitmap.h"
#include "toolkit/TDevicePixels.h"

namespace {

// The sort code that orders a folder's lists by text.
constexpr std::uint8_t SortByText = 1;

// Whether `folder` is among the ancestors of `item`.
bool LiesIn(const TVMNote* item, const TVMFolder* folder) {
    for (const TVMFolder* p = item->Parent(); p != nullptr; p = p->Parent()) {
        if (p == folder) {
            return true;
        }
    }
    return false;
}

bool HasChildren(const TVMFolder& folder) {
    return folder.FolderCount() + folder.NoteCount() > 0;
}

// The states that change when a folder opens or closes.
QAccessible::State OpenOrClosed() {
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    return changed;
}

}  // namespace

TVMTreeView::TVMTreeView(QWidget* parent) : TSimpleListBox(parent) {}

TVMTreeView::~TVMTreeView() = default;

// Rows.

void TVMTreeView::SetStore(TVestamoor* root) {
    if (root == nullptr) {
        throw EInvalidOperation("A tree view needs a store root");
    }
    if (store_ != root) {
        store_ = root;
        Rebuild();
    }
}

void TVMTreeView::Rebuild() {
    if (store_ == nullptr) {
        return;
    }
    if (!images_) {
        images_ = pictures_.BuildImageList();
    }
    images_->SetBlendColor(colorItem_);
    images_->SetBkColor(Color());
    store_->Sort(SortByText);
    rows_.assign(1, store_);
    InsertChildren(1, *store_);
    ResetRows(static_cast<int>(rows_.size()), 0, 0);
    AccessibleRowsReset();
}

void TVMTreeView::Expand(int row) {
    TVMFolder* folder = FolderAt(row);
    if (folder == nullptr || !HasChildren(*folder)) {
        return;
    }
    SortForListing(*folder);
    const int added = folder->FolderCount() + folder->NoteCount();
    InsertChildren(row + 1, *folder);
    const int top = TopAfterInsert(added);
    ResetRows(static_cast<int>(rows_.size()), top, ItemIndex());
    AccessibleRowChanged(row, OpenOrClosed());
    AccessibleRowsInserted(row + 1, added);
}

void TVMTreeView::SortForListing(TVMFolder& folder) const {
    if (&folder != keptInOrder_) {
        folder.Sort(SortByText);
    }
}

void TVMTreeView::InsertChildren(int at, const TVMFolder& folder) {
    const auto added = static_cast<std::size_t>(folder.FolderCount() + folder.NoteCount());
    // A large folder makes the list exactly as long as it must be, so that its rows cost
    // eight bytes each; small ones let it grow by doubling, as a vector does.
    const std::size_t needed = rows_.size() + added;
    if (needed > rows_.capacity()) {
        rows_.reserve(std::max(needed, 2 * rows_.capacity()));
    }
    rows_.insert(rows_.begin() + at, added, nullptr);
    TVMNote** out = rows_.data() + at;
    for (int i = 0; i < folder.FolderCount(); ++i) {
        *out++ = folder.Folders(i);
    }
    for (int i = 0; i < folder.NoteCount(); ++i) {
        *out++ = folder.Notes(i);
    }
}

int TVMTreeView::TopAfterInsert(int added) const {
    const int top = TopIndex();
    const int selected = ItemIndex();
    const int fit = height() / ItemHeight();
    const int shownBelowSelection = top + fit - selected - 1;
    if (added <= shownBelowSelection) {
        return top;
    }
    return std::max(top, selected + added + 1 - fit);
}

void TVMTreeView::Collapse(int row) {
    TVMFolder* folder = FolderAt(row);
    if (folder == nullptr || !HasChildren(*folder) || !IsExpanded(row)) {
        return;
    }
    // A screen reader is told of the rows that go while they are still there. They follow the
    // folder without a gap; counting them costs a walk, made only while a reader listens.
    if (AccessibleRowsShown()) {
        const auto end = std::find_if(rows_.begin() + row + 1, rows_.end(),
                                      [folder](TVMNote* item) { return !LiesIn(item, folder); });
        AccessibleRowsRemoving(row + 1, static_cast<int>(end - rows_.begin()) - row - 1);
    }
    // Every row below is examined, not only those right after the folder, and the rows that
    // stay close up in one pass.
    const auto first = rows_.begin() + row + 1;
    const auto kept = std::remove_if(first, rows_.end(),
                                     [folder](TVMNote* item) { return LiesIn(item, folder); });
    const int removed = static_cast<int>(rows_.end() - kept);
    rows_.erase(kept, rows_.end());
    ResetRows(static_cast<int>(rows_.size()), TopIndex(), ItemIndex());
    AccessibleRowsRemoved(row + 1, removed);
    AccessibleRowChanged(row, OpenOrClosed());
}

void TVMTreeView::Refresh(const TVMNote* reveal, const std::unordered_set<const TVMNote*>* gone) {
    if (store_ == nullptr) {
        return;
    }
    const auto isGone = [gone](const TVMNote* item) {
        return gone != nullptr && gone->contains(item);
    };
    std::unordered_set<const TVMNote*> expanded;
    for (std::size_t row = 0; row + 1 < rows_.size(); ++row) {
        if (!isGone(rows_[row]) && !isGone(rows_[row + 1]) &&
            rows_[row + 1]->Parent() == rows_[row]) {
            expanded.insert(rows_[row]);
        }
    }
    const int oldIndex = ItemIndex();
    const TVMNote* selected = reveal;
    if (selected == nullptr && oldIndex >= 0 && oldIndex < static_cast<int>(rows_.size()) &&
        !isGone(rows_[static_cast<std::size_t>(oldIndex)])) {
        selected = rows_[static_cast<std::size_t>(oldIndex)];
    }
    if (reveal != nullptr) {
        for (const TVMFolder* p = reveal->Parent(); p != nullptr; p = p->Parent()) {
            expanded.insert(p);
        }
    }
    store_->Sort(SortByText);
    rows_.assign(1, store_);
    InsertChildren(1, *store_);
    // Each expanded folder's children go in right below it, so the walk meets them next and
    // expands those of them that were expanded.
    for (std::size_t row = 1; row < rows_.size() && !expanded.empty(); ++row) {
        if (!expanded.contains(rows_[row])) {
            continue;
        }
        auto* folder = dynamic_cast<TVMFolder*>(rows_[row]);
        if (folder != nullptr && HasChildren(*folder)) {
            SortForListing(*folder);
            InsertChildren(static_cast<int>(row) + 1, *folder);
        }
    }
    const int count = static_cast<int>(rows_.size());
    const auto found = std::find(rows_.begin(), rows_.end(), selected);
    const int index = found != rows_.end() ? static_cast<int>(found - rows_.begin())
                                           : std::min(std::max(oldIndex, 0), count - 1);
    const int fit = std::max(1, height() / ItemHeight());
    int top = TopIndex();
    if (index < top) {
        top = index;
    } else if (index >= top + fit) {
        top = index - fit + 1;
    }
    ResetRows(count, top, index);
}

TVMNote* TVMTreeView::SelectedItem() const {
    return ItemAt(ItemIndex());
}

TVMNote* TVMTreeView::ItemAt(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        throw EListError(row);
    }
    return rows_[static_cast<std::size_t>(row)];
}

bool TVMTreeView::IsExpanded(int row) const {
    const auto next = static_cast<std::size_t>(row) + 1;
    return row >= 0 && next < rows_.size() &&
           rows_[next]->Parent() == rows_[static_cast<std::size_t>(row)];
}

TVMFolder* TVMTreeView::FolderAt(int row) const {
    return dynamic_cast<TVMFolder*>(ItemAt(row));
}

void TVMTreeView::DoChoice(int row) {
    // The root row stays as it is: its children are always shown. The release that a drag
    // makes of the press that began it is no choice.
    if (beginningDrag_ || row == -1 || row == 0 || FolderAt(row) == nullptr) {
        return;
    }
    if (IsExpanded(row)) {
        Collapse(row);
    } else {
        Expand(row);
    }
    TSimpleListBox::DoChoice(row);
}

// Dragging rows.

void TVMTreeView::MouseDown(TMouseButton button, TShiftState shift, TPoint pos) {
    TSimpleListBox::MouseDown(button, shift, pos);
    if (button != mbLeft || shift.Contains(ssDouble)) {
        return;
    }
    const int row = ItemAtPos(pos, true);
    pressed_ = dragRows_ && row > 0;
    pressPos_ = pos;
    pressedItem_ = pressed_ ? ItemAt(row) : nullptr;
}

void TVMTreeView::MouseMove(TShiftState shift, TPoint pos) {
    TSimpleListBox::MouseMove(shift, pos);
    const int moved = std::abs(pos.X - pressPos_.X) + std::abs(pos.Y - pressPos_.Y);
    if (pressed_ && LeftButtonDown() && moved >= QApplication::startDragDistance()) {
        BeginRowDrag();
    }
}

void TVMTreeView::MouseUp(TMouseButton button, TShiftState shift, TPoint pos) {
    if (button == mbLeft) {
        pressed_ = false;
    }
    TSimpleListBox::MouseUp(button, shift, pos);
}

void TVMTreeView::BeginRowDrag() {
    if (pressedItem_ == nullptr || Dragging()) {
        return;
    }
    pressed_ = false;
    dragged_ = pressedItem_;
    // The drag's own start is no choice of the user; the flag says so while it begins.
    const QScopedValueRollback<bool> beginning(beginningDrag_, true);
    BeginDrag(true);
}

// Accessibility.

bool TVMTreeView::HasTriangle(int row) const {
    const TVMFolder* folder = FolderAt(row);
    return row > 0 && folder != nullptr && HasChildren(*folder);
}

QString TVMTreeView::RowAccessibleName(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return QString();
    }
    QString name = AccessibleAnsiText(ItemAt(row)->Title());
    if (const TVMFolder* folder = FolderAt(row)) {
        name += QStringLiteral(", ") + QString::number(folder->TotalCount());
    }
    if (HasTriangle(row)) {
        name += IsExpanded(row) ? QStringLiteral(", открыта") : QStringLiteral(", закрыта");
    }
    return name;
}

int TVMTreeView::RowLevel(int row) const {
    return ItemAt(row)->Level() - store_->Level() + 1;
}

QString TVMTreeView::RowAccessibleDescription(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return QString();
    }
    return QStringLiteral("уровень ") + QString::number(RowLevel(row));
}

void TVMTreeView::RowAccessibleState(int row, QAccessible::State& state) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || !HasTriangle(row)) {
        return;
    }
    state.expandable = true;
    state.expanded = IsExpanded(row);
    state.collapsed = !state.expanded;
}

// Painting.

void TVMTreeView::DrawItem(int row, TRect rect, TOwnerDrawState state) {
    if (offScreen_) {
        PaintOffScreen(row, rect, state);
    } else {
        PaintDirect(row, rect, state);
    }
}

void TVMTreeView::paintEvent(QPaintEvent* event) {
    TSimpleListBox::paintEvent(event);
    if (glyphsWarmed_) {
        return;
    }
    glyphsWarmed_ = true;
    // The first rows in a font and style cost the font engine's work on every new glyph they
    // show: loading, hinting and rasterising it. The first expand of a large folder paints a
    // page of notes in letters that the store's few folder rows never showed, and took a tenth
    // longer than the next one. The glyphs are cached at the first idle moment after the first
    // paint instead, while the user has yet to click; the first paint is not held up for them.
    QTimer::singleShot(0, this, [this] { TApplicationGuard::Run([this] { WarmGlyphs(); }); });
}

void TVMTreeView::WarmGlyphs() {
    // The font engine keeps the glyphs of a font for each transformation it is drawn with, so
    // the letters are drawn as rows are: on a 32-bit bitmap, as the row buffer is, at the
    // view's pixel ratio. The glyphs serve rows painted straight onto the view as well. Runs
    // of a few letters keep the bitmap small; it is as wide as a run of the bold font's widest
    // character, so that every letter lands on it.
    constexpr int Run = 16;
    TFont widest = Font();
    widest.SetStyle({fsBold});
    const QFontMetrics metrics(widest.ToQFont());
    TBitmap scratch(Run * metrics.maxWidth(), metrics.height(), devicePixelRatioF());
    if (scratch.Empty()) {
        return;
    }
    scratch.Canvas().SetFont(Font());
    TVMRowPainter(*this, scratch.Canvas()).PaintLetters(ShownCodePage(), Run);
}

void TVMTreeView::PaintDirect(int row, TRect rect, TOwnerDrawState state) {
    // A title or an icon taller than a short row is cut at the row's edges, as the row buffer
    // cuts it, so that both paths leave the same pixels around the rows.
    QPainter& painter = Canvas().Painter();
    const QRect device = TDevicePixels::DeviceRect(painter, rect);
    painter.save();
    {
        const TDevicePixels pixels(painter);
        painter.setClipRect(device, Qt::IntersectClip);
    }
    PaintRow(row, rect, state, Canvas());
    painter.restore();
}

void TVMTreeView::PaintOffScreen(int row, TRect rect, TOwnerDrawState state) {
    if (rect.IsEmpty()) {
        return;
    }
    QPainter& target = Canvas().Painter();
    const qreal ratio = TDevicePixels::Ratio(target);
    const QRect device = TDevicePixels::DeviceRect(target, rect);
    const TRect local{0, 0, rect.Width(), rect.Height()};
    TBitmap& buffer = TRowBuffer::Acquire(local.Right, local.Bottom, ratio);
    TCanvas& canvas = buffer.Canvas();
    canvas.SetFont(Canvas().Font());
    // On a screen of a fractional pixel ratio a row's edges fall between device pixels. The
    // buffer's pixels are those of the device from the row's first device pixel on, and the
    // row is painted there with the offset it has on the device, so that every edge is rounded
    // as on the direct path.
    const QPointF offset =
        (target.deviceTransform().map(QPointF(rect.Left, rect.Top)) - QPointF(device.topLeft())) /
        ratio;
    canvas.Painter().setWorldTransform(QTransform::fromTranslate(offset.x(), offset.y()));
    PaintRow(row, local, state, canvas);
    // The buffer's painter ends before its pixels are copied, and none stays open on it.
    canvas.Release();
    const TDevicePixels pixels(target);
    target.drawImage(QRectF(device), buffer.Image(), QRectF(QPointF(0, 0), device.size()));
}

void TVMTreeView::PaintRow(int row, TRect rect, TOwnerDrawState state, TCanvas& canvas) {
    TVMRowPainter(*this, canvas).Paint(row, rect, state);
}

void TVMTreeView::DrawItemIcon(TVMNote* item, int x, int y, TCanvas& canvas, TDrawingStyle style) {
    if (images_) {
        DrawImage(ItemImageSlot(*item), x, y, canvas, style);
    }
}

void TVMTreeView::DrawSelectedIcon(int x, int y, TCanvas& canvas, TDrawingStyle style) {
    DrawItemIcon(SelectedItem(), x, y, canvas, style);
}

void TVMTreeView::DrawImage(int slot, int x, int y, TCanvas& canvas, TDrawingStyle style) {
    if (images_) {
        images_->SetDrawingStyle(style);
        images_->Draw(canvas, x, y, slot);
    }
}

// Settings.

void TVMTreeView::SetLevelMargin(int value) {
    if (levelMargin_ != value) {
        levelMargin_ = value;
        viewport()->update();
    }
}

void TVMTreeView::SetBoldFolder(bool value) {
    if (boldFolder_ != value) {
        boldFolder_ = value;
        viewport()->update();
    }
}

void TVMTreeView::SetColorLine(TColor value) {
    if (colorLine_ != value) {
        colorLine_ = value;
        viewport()->update();
    }
}

void TVMTreeView::SetColorItem(TColor value) {
    if (colorItem_ != value) {
        colorItem_ = value;
        viewport()->update();
    }
}

void TVMTreeView::SetItalic(bool value) {
    if (italic_ != value) {
        italic_ = value;
        viewport()->update();
    }
}

void TVMTreeView::SetTriangleType(TTriangleType value) {
    if (triangleType_ != value) {
        triangleType_ = value;
        viewport()->update();
    }
}

void TVMTreeView::SetOffScreen(bool value) {
    if (offScreen_ != value) {
        offScreen_ = value;
    }
}

void TVMTreeView::SetOffFillRect(bool value) {
    if (offFillRect_ != value) {
        offFillRect_ = value;
    }
}

void TVMTreeView::SetImage(int index, const TBitmap& picture) {
    pictures_.SetPicture(index, picture);
}
