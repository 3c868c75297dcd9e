/*
 * Works out from the times it is given when to save. Changed opens or extends a wait, Started ends
 * it, and Finished opens it again after a failure.
 */
#include "VMEdit/TSaveScheduler.h"

#include <algorithm>

void TSaveScheduler::Changed(std::int64_t now) {
    if (!waiting_) {
        firstChange_ = now;
    }
    waiting_ = true;
    lastChange_ = now;
}

void TSaveScheduler::Started() {
    waiting_ = false;
    running_ = true;
}

void TSaveScheduler::Finished(std::int64_t now, bool saved) {
    running_ = false;
    if (saved) {
        retryAt_ = 0;
        return;
    }
    // A change made during the save has already set both times, and they stand.
    if (!waiting_) {
        firstChange_ = now;
        lastChange_ = now;
    }
    waiting_ = true;
    retryAt_ = now + RetryMs;
}

std::int64_t TSaveScheduler::NextDue() const {
    // Changes at 0 and 9500 give min(10500, 10000), so 10000; a later retry time overrides it.
    return std::max(std::min(lastChange_ + QuietMs, firstChange_ + LongestMs), retryAt_);
}

bool TSaveScheduler::Due(std::int64_t now) const {
    return waiting_ && !running_ && now >= NextDue();
}
