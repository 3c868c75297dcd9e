#pragma once

#include <QAccessible>
#include <QString>
#include <vector>

/// Turns accessibility on as a screen reader does and records every event the program sends
/// it, in place of the platform's bridge, until it goes out of scope. One at a time; needs the
/// application object.
class TAccessibleEventRecorder {
public:
    /// One event as a screen reader would get it.
    struct TEvent {
        QAccessible::Event Type;
        /// The row (child) the event concerns, -1 for the object itself.
        int Child;
        /// The name of what the event concerns, read when the event was sent.
        QString Name;
        /// For a state change: the states that changed.
        QAccessible::State Changed;
        /// For a table model change: its kind and its first and last rows.
        int ModelChange;
        int FirstRow;
        int LastRow;
    };

    TAccessibleEventRecorder();
    ~TAccessibleEventRecorder();
    TAccessibleEventRecorder(const TAccessibleEventRecorder&) = delete;
    TAccessibleEventRecorder& operator=(const TAccessibleEventRecorder&) = delete;

    /// The events of `type` recorded so far, in the order they were sent.
    std::vector<TEvent> Of(QAccessible::Event type) const;
    const std::vector<TEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    static void Record(QAccessibleEvent* event);

    std::vector<TEvent> events_;
    QAccessible::UpdateHandler previous_;
    bool wasActive_;
};
