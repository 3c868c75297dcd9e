/*
 * Turns Qt's mouse, key and focus events into calls of virtual handlers, which raise the control's
 * events, and runs those calls through TApplicationGuard. Mouse events reach the scroll area from
 * its viewport, so their positions are in client coordinates, and each one is first stored in
 * pointer_. While drag_ is active the mouse goes to the tracker and not to the mouse handlers;
 * BeginDrag opens that phase and FinishDrag closes it. The setters act only on a changed value.
 */
#include "listbox/TListBoxWindow.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "toolkit/TApplicationGuard.h"

namespace {

TPoint PointOf(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return TPoint{p.x(), p.y()};
}

// The character that a key event types: Enter types a carriage return, keys without text type
// nothing (a null character).
QChar CharOf(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        return QChar(13);
    }
    return event->text().isEmpty() ? QChar() : event->text().front();
}

}  // namespace

// The tracker's constructor only stores the reference and calls nothing on the control, which is
// still being built. StrongFocus matches tabStop_, which starts as true.
TListBoxWindow::TListBoxWindow(QWidget* parent) : QAbstractScrollArea(parent), drag_(*this) {
    setFocusPolicy(Qt::StrongFocus);
}

TListBoxWindow::~TListBoxWindow() = default;

void TListBoxWindow::SetColor(TColor value) {
    if (color_ != value) {
        color_ = value;
        viewport()->update();
    }
}

void TListBoxWindow::SetFont(const TFont& value) {
    if (!(font_ == value)) {
        font_ = value;
        viewport()->update();
    }
}

void TListBoxWindow::SetCtl3D(bool value) {
    if (ctl3D_ != value) {
        ctl3D_ = value;
        Ctl3DChanged();
    }
}

// Repaints the scroll area's own frame; the client area is the viewport, a widget of its own,
// which the colour and font setters update instead.
void TListBoxWindow::Ctl3DChanged() {
    update();
}

void TListBoxWindow::SetDragMode(TDragMode value) {
    if (dragMode_ != value) {
        dragMode_ = value;
    }
}

void TListBoxWindow::SetTabStop(bool value) {
    if (tabStop_ != value) {
        tabStop_ = value;
        setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TListBoxWindow::SetPopupMenu(QMenu* value) {
    if (popupMenu_ != value) {
        popupMenu_ = value;
    }
}

void TListBoxWindow::SetHint(const QString& value) {
    if (hint_ != value) {
        hint_ = value;
        ApplyToolTip();
    }
}

void TListBoxWindow::SetShowHint(bool value) {
    if (showHint_ != value) {
        showHint_ = value;
        ApplyToolTip();
    }
}

void TListBoxWindow::ApplyToolTip() {
    setToolTip(showHint_ ? hint_ : QString());
}

// Dragging.

void TListBoxWindow::BeginDrag(bool immediate) {
    if (drag_.Active()) {
        return;
    }
    // The drag takes the pointer from here on, so the press under way ends now, as if the
    // button had been released where the pointer is.
    if (leftButtonDown_) {
        leftButtonDown_ = false;
        MouseUp(mbLeft, TShiftState{}, pointer_);
    }
    // Raised before the tracker begins, so Dragging() is still false in the handler.
    if (OnStartDrag) {
        OnStartDrag(this);
    }
    drag_.Begin(viewport()->mapToGlobal(QPoint(pointer_.X, pointer_.Y)), immediate);
}

void TListBoxWindow::EndDrag(bool drop) {
    if (drag_.Active()) {
        FinishDrag(drop);
    }
}

// Finish has already called DragDrop on an accepting target and made the tracker idle, so
// OnDragDrop comes before OnEndDrag and both see Dragging() false. A refused, cancelled or never
// started drag has no target: DragCanceled runs, then OnEndDrag gets null and the point (0, 0).
void TListBoxWindow::FinishDrag(bool drop) {
    const TListDragTracker::TResult result = drag_.Finish(drop);
    if (result.Target == nullptr) {
        DragCanceled();
    }
    if (OnEndDrag) {
        OnEndDrag(this, result.Target, result.Position.x(), result.Position.y());
    }
}

TPoint TListBoxWindow::DragPos() const {
    const QPoint p = viewport()->mapFromGlobal(drag_.Position());
    return TPoint{p.x(), p.y()};
}

void TListBoxWindow::DragOver(QObject* source, int x, int y, TDragState state, bool& accept) {
    accept = static_cast<bool>(OnDragOver);
    if (OnDragOver) {
        OnDragOver(this, source, x, y, state, accept);
    }
}

void TListBoxWindow::DragDrop(QObject* source, int x, int y) {
    if (OnDragDrop) {
        OnDragDrop(this, source, x, y);
    }
}

void TListBoxWindow::DragCanceled() {}

// The handlers that raise the events.

void TListBoxWindow::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

void TListBoxWindow::DblClick() {
    if (OnDblClick) {
        OnDblClick(this);
    }
}

void TListBoxWindow::MouseDown(TMouseButton button, TShiftState shift, TPoint pos) {
    if (OnMouseDown) {
        OnMouseDown(this, button, shift, pos.X, pos.Y);
    }
}

void TListBoxWindow::MouseMove(TShiftState shift, TPoint pos) {
    if (OnMouseMove) {
        OnMouseMove(this, shift, pos.X, pos.Y);
    }
}

void TListBoxWindow::MouseUp(TMouseButton button, TShiftState shift, TPoint pos) {
    if (OnMouseUp) {
        OnMouseUp(this, button, shift, pos.X, pos.Y);
    }
}

void TListBoxWindow::KeyDown(int& key, TShiftState shift) {
    if (OnKeyDown) {
        OnKeyDown(this, key, shift);
    }
}

void TListBoxWindow::KeyPress(QChar& key) {
    if (OnKeyPress) {
        OnKeyPress(this, key);
    }
}

void TListBoxWindow::KeyUp(int& key, TShiftState shift) {
    if (OnKeyUp) {
        OnKeyUp(this, key, shift);
    }
}

void TListBoxWindow::DoEnter() {
    if (OnEnter) {
        OnEnter(this);
    }
}

void TListBoxWindow::DoExit() {
    if (OnExit) {
        OnExit(this);
    }
}

// Qt's events.

void TListBoxWindow::Press(QMouseEvent* event, bool twice) {
    pointer_ = PointOf(event);
    TMouseButton button = mbLeft;
    // While a drag is under way the pointer belongs to it.
    if (drag_.Active() || !MouseButtonFromQt(event->button(), button)) {
        return;
    }
    TShiftState shift = ShiftStateFromQt(event->modifiers(), event->buttons());
    if (twice) {
        shift.Include(ssDouble);
    }
    // Set before MouseDown, so a handler that calls BeginDrag gets the press ended by a MouseUp
    // first.
    if (button == mbLeft) {
        leftButtonDown_ = true;
    }
    MouseDown(button, shift, pointer_);
    // With dmAutomatic a plain click runs MouseDown, MouseUp and OnStartDrag at the press; the
    // release then finds the drag still pending and ends it with DragCanceled and OnEndDrag. If
    // MouseDown already began a drag, BeginDrag returns at once.
    if (button == mbLeft && !twice && dragMode_ == dmAutomatic) {
        BeginDrag(false);
    }
}

void TListBoxWindow::mousePressEvent(QMouseEvent* event) {
    TApplicationGuard::Run([&] { Press(event, false); });
}

void TListBoxWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    TApplicationGuard::Run([&] { Press(event, true); });
}

void TListBoxWindow::mouseMoveEvent(QMouseEvent* event) {
    TApplicationGuard::Run([&] {
        pointer_ = PointOf(event);
        if (drag_.Active()) {
            drag_.Move(event->globalPosition().toPoint());
            return;
        }
        MouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), pointer_);
    });
}

void TListBoxWindow::mouseReleaseEvent(QMouseEvent* event) {
    TApplicationGuard::Run([&] {
        pointer_ = PointOf(event);
        TMouseButton button = mbLeft;
        if (!MouseButtonFromQt(event->button(), button)) {
            return;
        }
        if (drag_.Active()) {
            if (button == mbLeft) {
                // Brings the tracker to the release point first, so the drop is decided there and
                // not at the last move. Releases of other buttons are swallowed during a drag.
                drag_.Move(event->globalPosition().toPoint());
                FinishDrag(true);
            }
            return;
        }
        if (button == mbLeft) {
            leftButtonDown_ = false;
        }
        MouseUp(button, ShiftStateFromQt(event->modifiers(), event->buttons()), pointer_);
    });
}

void TListBoxWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    TApplicationGuard::Run([&] {
        // Escape cancels the drag and is not passed on to KeyDown or KeyPress; other keys still
        // reach them during a drag.
        if (drag_.Active() && event->key() == Qt::Key_Escape) {
            FinishDrag(false);
            return;
        }
        int key = event->key();
        KeyDown(key, ShiftStateFromQt(event->modifiers(), Qt::NoButton));
        // Taken from the event and not from key, so a handler that sets key to 0 does not hold
        // back KeyPress.
        QChar ch = CharOf(event);
        if (!ch.isNull()) {
            KeyPress(ch);
        }
    });
}

void TListBoxWindow::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    TApplicationGuard::Run([&] {
        int key = event->key();
        KeyUp(key, ShiftStateFromQt(event->modifiers(), Qt::NoButton));
    });
}

void TListBoxWindow::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The focus indication is drawn in the viewport, which has to be repainted when the focus
    // comes or goes.
    viewport()->update();
    TApplicationGuard::Run([&] { DoEnter(); });
}

void TListBoxWindow::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    TApplicationGuard::Run([&] { DoExit(); });
}

void TListBoxWindow::contextMenuEvent(QContextMenuEvent* event) {
    // popupMenu_ is a QPointer and turns null when the menu is destroyed. Without a menu the event
    // is ignored, which lets Qt offer it to the parent widget.
    if (popupMenu_) {
        popupMenu_->popup(event->globalPos());
        event->accept();
    } else {
        event->ignore();
    }
}
