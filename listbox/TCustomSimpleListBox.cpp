#include "listbox/TCustomSimpleListBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "listbox/TListBoxAccessible.h"
#include "platform/EOutOfResources.h"
#include "toolkit/TApplicationGuard.h"

TCustomSimpleListBox::TCustomSimpleListBox(QWidget* parent)
    : TListBoxWindow(parent), canvas_(std::make_unique<TCanvas>()) {
    resize(121, 97);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
    // Until the native part is made, the control already shows the border and scroll bar that
    // it will have.
    TCreateParams params;
    TCustomSimpleListBox::CreateParams(params);
    ApplyWindowStyle(params);
    static const bool accessible = [] {
        QAccessible::installFactory(&TListBoxAccessible::Factory);
        return true;
    }();
    (void)accessible;
}

TCustomSimpleListBox::~TCustomSimpleListBox() {
    canvas_.reset();
    native_.reset();
}

// Rows.

int TCustomSimpleListBox::Count() const {
    return Handle().Count();
}

void TCustomSimpleListBox::SetCount(int value) {
    ResetRows(value, 0, 0);
    AccessibleRowsReset();
}

int TCustomSimpleListBox::ItemIndex() const {
    return Handle().CurSel();
}

void TCustomSimpleListBox::SetItemIndex(int value) {
    TNativeListBox& native = Handle();
    if (native.CurSel() != value) {
        native.SetCurSel(value);
        NotifyAccessibleRow();
    }
}

int TCustomSimpleListBox::TopIndex() const {
    return Handle().TopIndex();
}

void TCustomSimpleListBox::SetTopIndex(int value) {
    TNativeListBox& native = Handle();
    if (native.TopIndex() != value) {
        native.SetTopIndex(value);
    }
}

void TCustomSimpleListBox::ResetRows(int count, int top, int index) {
    BeginUpdate();
    // The update ends however the rows are rebuilt, so that a refused row still leaves a list
    // that redraws.
    struct TEndUpdate {
        TCustomSimpleListBox* List;
        ~TEndUpdate() { List->EndUpdate(); }
    } endUpdate{this};
    TNativeListBox& native = Handle();
    native.ResetContent();
    if (count > 0 && native.AddRows(count) < count) {
        throw EOutOfResources("InsertLineError");
    }
    SetTopIndex(top);
    // The caller chose the top row together with the selection: a tree view that expands a
    // folder with more children than fit scrolls the folder itself out of view above, so the
    // selection here must not scroll the list back.
    if (native.CurSel() != index) {
        native.SetCurSel(index, false);
    }
}

int TCustomSimpleListBox::ItemAtPos(TPoint pos, bool existing) const {
    const TNativeListBox& native = Handle();
    if (!viewport()->rect().contains(QPoint(pos.X, pos.Y))) {
        return -1;
    }
    const int row = native.RowAt(pos);
    if (row >= 0) {
        return row;
    }
    return existing ? -1 : native.Count();
}

TRect TCustomSimpleListBox::ItemRect(int row) const {
    return Handle().ItemRect(row);
}

void TCustomSimpleListBox::BeginUpdate() {
    if (updateCount_ == 0) {
        Handle().SetRedraw(false);
    }
    ++updateCount_;
}

void TCustomSimpleListBox::EndUpdate() {
    --updateCount_;
    if (updateCount_ == 0) {
        Handle().SetRedraw(true);
        viewport()->repaint();
    }
}

// Choosing and drawing.

void TCustomSimpleListBox::DoChoice(int index) {
    if (OnChoice) {
        OnChoice(this, index);
    }
}

void TCustomSimpleListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    Canvas().FillRect(rect);
    Canvas().TextOut(rect.Left + 2, rect.Top, QString::number(index));
}

void TCustomSimpleListBox::DrawItemRequest(const TDrawItemStruct& request) {
    const TOwnerDrawState state = TOwnerDrawState::FromBits(request.ItemState & 0xFF);
    if (state.Contains(odFocused) && !focusRect_) {
        return;
    }
    TCanvas& canvas = Canvas();
    // A row painted while another paints (PaintTo from a handler) hands the canvas back as it
    // was.
    struct TDetach {
        TCanvas& Canvas;
        QPainter* Previous;
        ~TDetach() { Canvas.Attach(Previous); }
    } detach{canvas, canvas.Attached()};
    canvas.Attach(request.DC);
    canvas.SetFont(Font());
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(bsSolid);
    if (request.ItemID >= 0 && state.Contains(odSelected)) {
        canvas.Brush().SetColor(colorSel_);
        canvas.Font().SetColor(colorSelText_);
    }
    if (request.ItemID >= 0) {
        DrawItem(request.ItemID, request.Rect, state);
    } else {
        canvas.FillRect(request.Rect);
    }
    if (state.Contains(odFocused) && focusRect_) {
        canvas.DrawFocusRect(request.Rect);
    }
}

void TCustomSimpleListBox::PaintTo(QPainter& painter) {
    TNativeListBox& native = Handle();
    int row = native.TopIndex();
    for (int y = 0; y < height() && row < native.Count(); y += itemHeight_, ++row) {
        TDrawItemStruct request;
        request.ItemID = row;
        request.ItemAction = odaDrawEntire;
        request.DC = &painter;
        request.Rect = TRect{0, y, width(), y + itemHeight_};
        DrawItemRequest(request);
    }
}

int TCustomSimpleListBox::MeasureItemRequest() {
    return itemHeight_;
}

void TCustomSimpleListBox::Command(TListNotification code) {
    if (code == lnSelChange) {
        NotifyAccessibleRow();
        Click();
    } else if (code == lnDblClk) {
        DblClick();
    }
}

// Accessibility.

QString TCustomSimpleListBox::RowAccessibleName(int row) const {
    return QString::number(row);
}

QString TCustomSimpleListBox::RowAccessibleDescription(int /*row*/) const {
    return QString();
}

void TCustomSimpleListBox::RowAccessibleState(int /*row*/, QAccessible::State& /*state*/) const {}

bool TCustomSimpleListBox::AccessibleRowsShown() const {
    return QAccessible::isActive() && isVisible();
}

void TCustomSimpleListBox::AccessibleRowsInserted(int first, int count) {
    if (!AccessibleRowsShown() || count <= 0) {
        return;
    }
    // The table drops the interfaces of the rows that moved down; each new row is then
    // announced as a new child, as a screen reader follows children being added.
    AccessibleRowsMoved(QAccessibleTableModelChangeEvent::RowsInserted, first, count);
    for (int row = first; row < first + count; ++row) {
        QAccessibleEvent created(this, QAccessible::ObjectCreated);
        created.setChild(row);
        QAccessible::updateAccessibility(&created);
    }
}

void TCustomSimpleListBox::AccessibleRowsRemoving(int first, int count) {
    if (!AccessibleRowsShown()) {
        return;
    }
    for (int row = first; row < first + count; ++row) {
        QAccessibleEvent destroyed(this, QAccessible::ObjectDestroyed);
        destroyed.setChild(row);
        QAccessible::updateAccessibility(&destroyed);
    }
}

void TCustomSimpleListBox::AccessibleRowsRemoved(int first, int count) {
    if (AccessibleRowsShown() && count > 0) {
        AccessibleRowsMoved(QAccessibleTableModelChangeEvent::RowsRemoved, first, count);
    }
}

void TCustomSimpleListBox::AccessibleRowsMoved(
    QAccessibleTableModelChangeEvent::ModelChangeType type, int first, int count) {
    QAccessibleTableModelChangeEvent change(this, type);
    change.setFirstRow(first);
    change.setLastRow(first + count - 1);
    QAccessible::updateAccessibility(&change);
}

void TCustomSimpleListBox::AccessibleRowsReset() {
    if (!AccessibleRowsShown()) {
        return;
    }
    QAccessibleTableModelChangeEvent change(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&change);
    // A reader that holds the old rows learns that they all went and new ones came.
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

void TCustomSimpleListBox::AccessibleRowChanged(int row, QAccessible::State changed) {
    if (!AccessibleRowsShown() || row < 0 || row >= Count()) {
        return;
    }
    QAccessibleStateChangeEvent state(this, changed);
    state.setChild(row);
    QAccessible::updateAccessibility(&state);
    QAccessibleEvent name(this, QAccessible::NameChanged);
    name.setChild(row);
    QAccessible::updateAccessibility(&name);
}

void TCustomSimpleListBox::SelectRowAsUser(int row) {
    if (row < 0 || row >= Count()) {
        return;
    }
    Handle().SetCurSel(row);
    Command(lnSelChange);
}

void TCustomSimpleListBox::DoEnter() {
    // Qt tells a reader that the control took the focus once the focus has moved, after this
    // handler; the row is told after that, so that the reader's focus ends on the row.
    QMetaObject::invokeMethod(
        this, [this] { NotifyAccessibleRow(); }, Qt::QueuedConnection);
    TListBoxWindow::DoEnter();
}

void TCustomSimpleListBox::NotifyAccessibleRow() {
    if (!QAccessible::isActive() || !native_ || native_->Count() == 0) {
        return;
    }
    const int row = native_->CurSel() >= 0 ? native_->CurSel() : native_->CaretIndex();
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(row);
    QAccessible::updateAccessibility(&selection);
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(native_->CaretIndex());
        QAccessible::updateAccessibility(&focus);
    }
}

// Settings.

void TCustomSimpleListBox::SetBorderStyle(TBorderStyle value) {
    if (borderStyle_ != value) {
        borderStyle_ = value;
        RecreateWnd();
    }
}

void TCustomSimpleListBox::Ctl3DChanged() {
    if (borderStyle_ == bsSingle) {
        RecreateWnd();
    }
    TListBoxWindow::Ctl3DChanged();
}

void TCustomSimpleListBox::SetColorSel(TColor value) {
    if (colorSel_ != value) {
        colorSel_ = value;
        viewport()->update();
    }
}

void TCustomSimpleListBox::SetColorSelText(TColor value) {
    if (colorSelText_ != value) {
        colorSelText_ = value;
        viewport()->update();
    }
}

void TCustomSimpleListBox::SetFocusRect(bool value) {
    if (focusRect_ != value) {
        focusRect_ = value;
        viewport()->update();
    }
}

void TCustomSimpleListBox::SetItemHeight(int value) {
    // The native part asks for the row height only when it is made.
    if (value > 0 && itemHeight_ != value) {
        itemHeight_ = value;
        RecreateWnd();
    }
}

void TCustomSimpleListBox::SetIntegralHeight(bool value) {
    if (integralHeight_ != value) {
        integralHeight_ = value;
        RecreateWnd();
    }
}

void TCustomSimpleListBox::SetScrollBarAlways(bool value) {
    if (scrollBarAlways_ != value) {
        scrollBarAlways_ = value;
        RecreateWnd();
    }
}

void TCustomSimpleListBox::SetRowCapacity(int value) {
    if (rowCapacity_ != value) {
        rowCapacity_ = value;
        if (native_) {
            native_->SetCapacity(value);
        }
    }
}

QSize TCustomSimpleListBox::sizeHint() const {
    return QSize(121, 97);
}

// The native part.

TNativeListBox& TCustomSimpleListBox::Handle() {
    HandleNeeded();
    return *native_;
}

const TNativeListBox& TCustomSimpleListBox::Handle() const {
    // The control is never a const object, only seen through const by its getters, so making
    // the native part from behind them is sound. It is what HandleNeeded does.
    if (!native_) {
        const_cast<TCustomSimpleListBox*>(this)->CreateWnd();
    }
    return *native_;
}

void TCustomSimpleListBox::HandleNeeded() {
    if (!native_) {
        CreateWnd();
    }
}

void TCustomSimpleListBox::RecreateWnd() {
    if (native_) {
        DestroyWnd();
        CreateWnd();
    }
}

void TCustomSimpleListBox::CreateParams(TCreateParams& params) {
    params.Style = wsChild | wsClipSiblings | (TabStop() ? wsTabStop : 0);
    params.ExStyle = 0;
    params.Style &= ~wsHScroll;
    params.Style |= wsVScroll | lbsNoData | lbsNotify | lbsOwnerDrawFixed;
    if (!integralHeight_) {
        params.Style |= lbsNoIntegralHeight;
    }
    if (borderStyle_ == bsSingle) {
        params.Style |= wsBorder;
    }
    if (scrollBarAlways_) {
        params.Style |= lbsDisableNoScroll;
    }
    // Under the 3-D look a single border is drawn as a sunken client edge.
    if (Ctl3D() && borderStyle_ == bsSingle) {
        params.Style &= ~wsBorder;
        params.ExStyle |= wsExClientEdge;
    }
}

void TCustomSimpleListBox::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    // The border and the scroll bar are in place before the native part exists, so that the
    // resizing they cause does not reach it.
    ApplyWindowStyle(params);
    TNativeListBoxHost& host = *this;
    native_ = std::make_unique<TNativeListBox>(host, params, rowCapacity_);
    native_->ClientResized();
    ApplyIntegralHeight();
    viewport()->update();
    if (savedCount_ != 0) {
        ResetRows(savedCount_, savedTopIndex_, savedItemIndex_);
    }
}

void TCustomSimpleListBox::DestroyWnd() {
    if (!native_) {
        return;
    }
    savedCount_ = native_->Count();
    savedTopIndex_ = native_->TopIndex();
    savedItemIndex_ = native_->CurSel();
    native_.reset();
    // Redrawing belongs to the native part: a new one starts with it on.
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
}

void TCustomSimpleListBox::ApplyWindowStyle(const TCreateParams& params) {
    if ((params.ExStyle & wsExClientEdge) != 0) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    } else if ((params.Style & wsBorder) != 0) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    Qt::ScrollBarPolicy vertical = Qt::ScrollBarAlwaysOff;
    if ((params.Style & wsVScroll) != 0) {
        vertical = (params.Style & lbsDisableNoScroll) != 0 ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAsNeeded;
    }
    setVerticalScrollBarPolicy(vertical);
    setHorizontalScrollBarPolicy((params.Style & wsHScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);
}

void TCustomSimpleListBox::ApplyIntegralHeight() {
    if (!native_ || !native_->IntegralHeight() || fittingHeight_) {
        return;
    }
    // The contents rectangle follows the outer size at once; the viewport is laid out later.
    const int client = contentsRect().height();
    const int rows = client / native_->ItemHeight();
    const int excess = client - rows * native_->ItemHeight();
    if (rows > 0 && excess > 0) {
        fittingHeight_ = true;
        resize(width(), height() - excess);
        fittingHeight_ = false;
    }
}

// TNativeListBoxHost.

QSize TCustomSimpleListBox::ClientSize() const {
    return viewport()->size();
}

void TCustomSimpleListBox::InvalidateClient() {
    viewport()->update();
}

void TCustomSimpleListBox::ScrollInfoChanged() {
    if (!native_) {
        return;
    }
    syncingScrollBar_ = true;
    QScrollBar* bar = verticalScrollBar();
    const int max = native_->MaxTopIndex();
    bar->setRange(0, max);
    bar->setPageStep(native_->PageSize());
    bar->setValue(native_->TopIndex());
    bar->setEnabled(max > 0);
    syncingScrollBar_ = false;
}

void TCustomSimpleListBox::RedrawChanged(bool redraw) {
    viewport()->setUpdatesEnabled(redraw);
}

void TCustomSimpleListBox::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (!syncingScrollBar_ && native_) {
        native_->SetTopIndex(verticalScrollBar()->value());
    }
    viewport()->update();
}

// Qt's events. Each runs through the application guard, since the program's handlers run
// inside them.

void TCustomSimpleListBox::paintEvent(QPaintEvent* event) {
    TApplicationGuard::Run([&] {
        TNativeListBox& native = Handle();
        QPainter painter(viewport());
        native.Paint(painter, event->rect(), hasFocus(), isEnabled());
    });
}

void TCustomSimpleListBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    TApplicationGuard::Run([&] {
        if (native_) {
            native_->ClientResized();
            ApplyIntegralHeight();
        }
    });
}

void TCustomSimpleListBox::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    TApplicationGuard::Run([&] { HandleNeeded(); });
}

void TCustomSimpleListBox::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        viewport()->update();
    }
}

// Input. The native part processes each press, release and key first, as the desktop list
// does, and the inherited handler then raises the event.

void TCustomSimpleListBox::MouseDown(TMouseButton button, TShiftState shift, TPoint pos) {
    if (button == mbLeft) {
        if (shift.Contains(ssDouble)) {
            Handle().DoubleClick();
        } else {
            Handle().ButtonDown(pos);
        }
    }
    TListBoxWindow::MouseDown(button, shift, pos);
}

void TCustomSimpleListBox::MouseMove(TShiftState shift, TPoint pos) {
    if (native_ && native_->Tracking()) {
        native_->MouseMove(pos);
    }
    TListBoxWindow::MouseMove(shift, pos);
}

void TCustomSimpleListBox::MouseUp(TMouseButton button, TShiftState shift, TPoint pos) {
    if (button != mbLeft) {
        TListBoxWindow::MouseUp(button, shift, pos);
        return;
    }
    Handle().ButtonUp();
    TListBoxWindow::MouseUp(button, shift, pos);
    // A release is a choice once it has been processed and the row under the pointer is the
    // selected one.
    const int row = ItemAtPos(pos, true);
    if (row != -1 && row == ItemIndex()) {
        DoChoice(row);
    }
}

void TCustomSimpleListBox::KeyDown(int& key, TShiftState shift) {
    TListBoxWindow::KeyDown(key, shift);
    if (key != 0) {
        Handle().KeyDown(key);
    }
}

void TCustomSimpleListBox::KeyPress(QChar& key) {
    if (key == QChar(13) && Count() > 0) {
        DoChoice(ItemIndex());
        key = QChar(0);
    }
    TListBoxWindow::KeyPress(key);
}

void TCustomSimpleListBox::DragCanceled() {
    // The drag ended the press that began it; a press and a release replayed to the native
    // part where the pointer is now select the row there, without a choice or mouse events.
    const TPoint p = DragPos();
    TNativeListBox& native = Handle();
    native.ButtonDown(p);
    native.ButtonUp();
    TListBoxWindow::DragCanceled();
}
