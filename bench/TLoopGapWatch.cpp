#include "bench/TLoopGapWatch.h"

#include <algorithm>

TLoopGapWatch::TLoopGapWatch(int intervalMs) {
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - lastTick_);
        lastTick_ = now;
    });
}

void TLoopGapWatch::Start() {
    lastTick_ = 0;
    longest_ = 0;
    clock_.start();
    timer_.start();
}

double TLoopGapWatch::Stop() {
    timer_.stop();
    // A loop that ends in the middle of a freeze has not ticked since it began.
    longest_ = std::max(longest_, clock_.nsecsElapsed() - lastTick_);
    return static_cast<double>(longest_) / 1e6;
}
