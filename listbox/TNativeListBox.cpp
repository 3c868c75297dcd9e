#include "listbox/TNativeListBox.h"

#include <QPainter>
#include <algorithm>

#include "listbox/TOwnerDrawState.h"

TNativeListBox::TNativeListBox(TNativeListBoxHost& host, const TCreateParams& params, int capacity)
    : host_(host), params_(params), capacity_(capacity), itemHeight_(host.MeasureItem()) {
    itemHeight_ = std::max(1, itemHeight_);
}

void TNativeListBox::ResetContent() {
    count_ = 0;
    top_ = 0;
    sel_ = -1;
    caret_ = 0;
    tracking_ = false;
    host_.ScrollInfoChanged();
    Invalidate();
}

int TNativeListBox::AddRows(int count) {
    const int room = std::max(0, capacity_ - count_);
    const int added = std::clamp(count, 0, room);
    count_ += added;
    host_.ScrollInfoChanged();
    Invalidate();
    return added;
}

void TNativeListBox::SetCurSel(int index, bool scrollIntoView) {
    sel_ = index >= 0 && index < count_ ? index : -1;
    if (sel_ >= 0) {
        caret_ = sel_;
        if (scrollIntoView) {
            MakeVisible(sel_, false);
        }
    }
    Invalidate();
}

void TNativeListBox::SetTopIndex(int index) {
    const int top = std::clamp(index, 0, MaxTopIndex());
    if (top_ != top) {
        top_ = top;
        Invalidate();
    }
    host_.ScrollInfoChanged();
}

int TNativeListBox::PageSize() const {
    return std::max(1, ClientHeight() / itemHeight_);
}

int TNativeListBox::MaxTopIndex() const {
    return std::max(0, count_ - PageSize());
}

TRect TNativeListBox::ItemRect(int row) const {
    // Far rows of a long list lie beyond the range of a coordinate; they are pinned to it.
    const auto y = [this](long long r) {
        const long long v = (r - top_) * itemHeight_;
        return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };
    return TRect{0, y(row), host_.ClientSize().width(), y(static_cast<long long>(row) + 1)};
}

int TNativeListBox::RowAt(TPoint p) const {
    const QSize client = host_.ClientSize();
    if (p.X < 0 || p.Y < 0 || p.X >= client.width() || p.Y >= client.height()) {
        return -1;
    }
    const long long row = static_cast<long long>(top_) + p.Y / itemHeight_;
    return row < count_ ? static_cast<int>(row) : -1;
}

void TNativeListBox::SetRedraw(bool redraw) {
    if (redraw_ != redraw) {
        redraw_ = redraw;
        host_.RedrawChanged(redraw);
    }
}

void TNativeListBox::Invalidate() {
    if (redraw_) {
        host_.InvalidateClient();
    }
}

void TNativeListBox::Request(QPainter& dc, int row, std::uint32_t action, std::uint32_t state) {
    TDrawItemStruct request;
    request.ItemID = row;
    request.ItemAction = action;
    request.ItemState = state;
    request.DC = &dc;
    request.Rect = ItemRect(row < 0 ? 0 : row);
    host_.DrawItemRequest(request);
}

void TNativeListBox::Paint(QPainter& dc, const QRect& dirty, bool focused, bool enabled) {
    dc.fillRect(dirty, ColorToQColor(host_.BackgroundColor()));
    const int height = ClientHeight();
    const TOwnerDrawState disabled = enabled ? TOwnerDrawState{} : TOwnerDrawState{odDisabled};
    if (count_ == 0) {
        if (focused) {
            Request(dc, -1, odaFocus, (disabled + TOwnerDrawState{odFocused}).Bits());
        }
        return;
    }
    const auto stateOf = [&](int row) {
        return row == sel_ ? disabled + TOwnerDrawState{odSelected} : disabled;
    };
    for (int row = top_; row < count_ && ItemRect(row).Top < height; ++row) {
        if (ItemRect(row).ToQRect().intersects(dirty)) {
            Request(dc, row, odaDrawEntire, stateOf(row).Bits());
        }
    }
    // Rows are painted with the focus indication off; the focus row then gets a request of
    // its own that switches it on, as the desktop list does.
    const TRect caretRect = ItemRect(caret_);
    if (focused && caret_ >= top_ && caret_ < count_ && caretRect.Top < height &&
        caretRect.ToQRect().intersects(dirty)) {
        Request(dc, caret_, odaFocus, (stateOf(caret_) + TOwnerDrawState{odFocused}).Bits());
    }
}

void TNativeListBox::MakeVisible(int row, bool fully) {
    if (row < top_) {
        SetTopIndex(row);
        return;
    }
    // A row that shows only in part counts as visible unless it must be seen whole.
    const int shown = fully ? PageSize() : (ClientHeight() + itemHeight_ - 1) / itemHeight_;
    if (row >= top_ + std::max(1, shown)) {
        SetTopIndex(row - PageSize() + 1);
    }
}

void TNativeListBox::MoveCaret(int row) {
    caret_ = row;
    sel_ = row;
    MakeVisible(row, true);
    Invalidate();
}

bool TNativeListBox::KeyDown(int key) {
    const int step = std::max(1, PageSize() - 1);
    int row = 0;
    switch (key) {
        case Qt::Key_Up:
            row = caret_ - 1;
            break;
        case Qt::Key_Down:
            row = caret_ + 1;
            break;
        case Qt::Key_PageUp:
            row = caret_ - step;
            break;
        case Qt::Key_PageDown:
            row = caret_ + step;
            break;
        case Qt::Key_Home:
            row = 0;
            break;
        case Qt::Key_End:
            row = count_ - 1;
            break;
        default:
            return false;
    }
    if (count_ == 0) {
        return true;
    }
    const int before = sel_;
    MoveCaret(std::clamp(row, 0, count_ - 1));
    if (sel_ != before) {
        host_.Notification(lnSelChange);
    }
    return true;
}

void TNativeListBox::ButtonDown(TPoint p) {
    const int row = RowAt(p);
    if (row < 0) {
        return;
    }
    tracking_ = true;
    MoveCaret(row);
}

void TNativeListBox::MouseMove(TPoint p) {
    const int width = host_.ClientSize().width();
    if (!tracking_ || count_ == 0 || width <= 0) {
        return;
    }
    // Above or below the client area the selection runs on one row past the edge, which
    // scrolls the list while the pointer is held there.
    int row = -1;
    if (p.Y < 0) {
        row = std::max(0, top_ - 1);
    } else if (p.Y >= ClientHeight()) {
        row = std::min(count_ - 1, top_ + PageSize());
    } else {
        row = RowAt(TPoint{std::clamp(p.X, 0, width - 1), p.Y});
    }
    if (row >= 0 && row != sel_) {
        MoveCaret(row);
    }
}

void TNativeListBox::ButtonUp() {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    // Like the desktop's list, every click on a row reports a selection, also one on the row
    // that was selected already: the owner then shows that row again even when something else
    // (a selection made through ItemIndex) moved it there without telling.
    host_.Notification(lnSelChange);
}

void TNativeListBox::DoubleClick() {
    host_.Notification(lnDblClk);
}

void TNativeListBox::ClientResized() {
    SetTopIndex(top_);
}
