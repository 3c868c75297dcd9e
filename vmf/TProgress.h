#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class TStream;

/// A progress line on standard error for long work: "vmf: reading Million.VMF: 42%", redrawn
/// in place a few times a second and wiped when the work is done. It is shown only when
/// standard error is a terminal, so that logs and pipes receive nothing of it.
class TProgress {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    /// A line drawn on `err` when `shown`; `clock` stands in for the steady clock in tests.
    TProgress(TStream& err, bool shown, TClock clock = {});

    /// Wipes a line that is still shown.
    ~TProgress();

    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    /// Begins a task of `total` units (bytes, items) described by `what`.
    void Start(const std::string& what, std::int64_t total);

    /// Reports that `done` units of the task are done; the line is redrawn only when the last
    /// drawing is a moment old, so that calling this often costs little.
    void Update(std::int64_t done);

    /// Ends the task and wipes its line.
    void Finish();

private:
    void Draw(std::int64_t done);
    void Wipe();

    TStream& err_;
    bool shown_;
    TClock clock_;
    std::string what_;
    std::int64_t total_ = 0;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point lastDrawn_{};
};
