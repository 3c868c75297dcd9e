#pragma once

#include <QElapsedTimer>
#include <QTimer>

/// The longest time an event loop goes without a turn, which the user sees as a freeze: a timer
/// ticks at every turn the loop gives it, and the watch keeps the longest gap between two ticks,
/// or between the last tick and the end of the watch.
class TLoopGapWatch {
public:
    /// A watch whose timer asks for a tick every `intervalMs` milliseconds (0: at every turn).
    explicit TLoopGapWatch(int intervalMs);

    /// Starts the clock and the timer; the loop's turns are watched from here on.
    void Start();

    /// Stops the timer and gives the longest gap in milliseconds, the one up to now included.
    double Stop();

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastTick_ = 0;
    qint64 longest_ = 0;
};
