#pragma once

#include <QPoint>
#include <QPointer>

#include "toolkit/TControlEvents.h"

class TListBoxWindow;

/// Follows a drag that a control began: it waits until the pointer has moved far enough,
/// then asks the control under the pointer whether it accepts the drop (showing that in the
/// pointer's shape), and at the end drops there or reports the drag as cancelled.
class TListDragTracker {
public:
    /// Where a drag ended: the control that took the drop and the point there in its client
    /// coordinates, or no target.
    struct TResult {
        TListBoxWindow* Target = nullptr;
        QPoint Position;
    };

    explicit TListDragTracker(TListBoxWindow& source);
    ~TListDragTracker();
    TListDragTracker(const TListDragTracker&) = delete;
    TListDragTracker& operator=(const TListDragTracker&) = delete;

    /// True from Begin to the end of the drag, also while it waits for the pointer to move.
    bool Active() const { return state_ != tsIdle; }
    /// True once the drag has really started.
    bool Started() const { return state_ == tsStarted; }
    /// The last pointer position the drag saw, in global coordinates.
    QPoint Position() const { return position_; }

    void Begin(QPoint global, bool immediate);
    /// Follows the pointer to `global`.
    void Move(QPoint global);
    /// Ends the drag: with `drop`, on the target under the pointer if it accepts.
    TResult Finish(bool drop);

private:
    enum TTrackState { tsIdle, tsPending, tsStarted };

    void Start();
    void Over(QPoint global);
    void Leave();
    TListBoxWindow* TargetAt(QPoint global) const;
    QPoint TargetPoint(QPoint global) const;

    TListBoxWindow& source_;
    TTrackState state_ = tsIdle;
    QPoint start_;
    QPoint position_;
    QPointer<TListBoxWindow> target_;
    bool accepted_ = false;
};
