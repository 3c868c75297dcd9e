/*
 * Runs a drag as a small state machine: Begin makes it pending, Start turns it on, Finish takes it
 * back to idle. Once started, positions go through Over, which tells the control under the pointer
 * through DragOver and keeps its answer in accepted_. The override cursor pushed by Start must be
 * popped once, by Finish or the destructor.
 */
#include "listbox/TListDragTracker.h"

#include <QApplication>
#include <QCursor>

#include "listbox/TListBoxWindow.h"

TListDragTracker::TListDragTracker(TListBoxWindow& source) : source_(source) {}

TListDragTracker::~TListDragTracker() {
    if (state_ == tsStarted) {
        QApplication::restoreOverrideCursor();
    }
}

void TListDragTracker::Begin(QPoint global, bool immediate) {
    start_ = global;
    position_ = global;
    accepted_ = false;
    target_ = nullptr;
    state_ = tsPending;
    if (immediate) {
        Start();
        Over(global);
    }
}

void TListDragTracker::Start() {
    state_ = tsStarted;
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
}

void TListDragTracker::Move(QPoint global) {
    position_ = global;
    // With a start distance of 10, a move from (100, 100) to (104, 103) adds up to 7 and leaves
    // the drag pending; (106, 105) gives 11 and starts it.
    if (state_ == tsPending &&
        (global - start_).manhattanLength() >= QApplication::startDragDistance()) {
        Start();
    }
    if (state_ == tsStarted) {
        Over(global);
    }
}

TListDragTracker::TResult TListDragTracker::Finish(bool drop) {
    TResult result;
    const bool started = state_ == tsStarted;
    if (started && target_ && drop && accepted_) {
        result.Target = target_;
        result.Position = TargetPoint(position_);
    } else if (started) {
        Leave();
    }
    // Reset before DragDrop runs, so the drop handler finds the drag over.
    state_ = tsIdle;
    target_ = nullptr;
    accepted_ = false;
    if (started) {
        QApplication::restoreOverrideCursor();
    }
    if (result.Target != nullptr) {
        result.Target->DragDrop(&source_, result.Position.x(), result.Position.y());
    }
    return result;
}

void TListDragTracker::Over(QPoint global) {
    TListBoxWindow* target = TargetAt(global);
    TDragState state = dsDragMove;
    if (target != target_) {
        Leave();
        target_ = target;
        state = dsDragEnter;
    }
    accepted_ = false;
    if (target_) {
        const QPoint p = TargetPoint(global);
        target_->DragOver(&source_, p.x(), p.y(), state, accepted_);
    }
    QApplication::changeOverrideCursor(accepted_ ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void TListDragTracker::Leave() {
    if (target_) {
        bool ignored = false;
        // Move has already set position_ to the new point, so this point may lie outside the
        // control being left.
        const QPoint p = TargetPoint(position_);
        target_->DragOver(&source_, p.x(), p.y(), dsDragLeave, ignored);
    }
    target_ = nullptr;
    accepted_ = false;
}

TListBoxWindow* TListDragTracker::TargetAt(QPoint global) const {
    // widgetAt finds the innermost widget, such as a viewport, so the search climbs to the
    // enclosing list, possibly the source itself.
    for (QWidget* w = QApplication::widgetAt(global); w != nullptr; w = w->parentWidget()) {
        if (auto* list = qobject_cast<TListBoxWindow*>(w)) {
            return list;
        }
    }
    return nullptr;
}

QPoint TListDragTracker::TargetPoint(QPoint global) const {
    return target_ ? target_->viewport()->mapFromGlobal(global) : QPoint();
}
