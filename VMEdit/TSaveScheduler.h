#pragma once

#include <cstdint>

/// When the window saves: a second after the last change, so that typing saves once it pauses;
/// at the latest ten seconds after the first change not yet saved, so that typing without a
/// pause is saved too; and five seconds after a save that failed, for the next attempt. A
/// change made while a save is under way waits for the next one.
///
/// Times are milliseconds on any clock that only goes forward; the caller reads the clock, so
/// the rules can be followed without waiting for it.
class TSaveScheduler {
public:
    static constexpr std::int64_t QuietMs = 1000;
    static constexpr std::int64_t LongestMs = 10000;
    static constexpr std::int64_t RetryMs = 5000;

    /// The store changed at `now`.
    void Changed(std::int64_t now);
    /// A save began at `now`: it takes every change made so far.
    void Started();
    /// The save ended at `now`; with `saved` false something was not saved, and it is tried
    /// again.
    void Finished(std::int64_t now, bool saved);

    /// Whether a save is to begin at `now`.
    bool Due(std::int64_t now) const;
    /// Whether changes wait for a save.
    bool Waiting() const { return waiting_; }
    /// Whether a save is under way.
    bool Running() const { return running_; }
    /// When the next save is due; meaningful only while changes wait and no save runs.
    std::int64_t NextDue() const;

private:
    bool waiting_ = false;
    bool running_ = false;
    std::int64_t firstChange_ = 0;
    std::int64_t lastChange_ = 0;
    std::int64_t retryAt_ = 0;
};
