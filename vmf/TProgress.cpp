#include "vmf/TProgress.h"

#include <exception>
#include <string_view>
#include <utility>

#include "platform/TStream.h"

namespace {

// A task that ends sooner than this shows no line at all, and a shown line is redrawn no more
// often than this.
constexpr auto Delay = std::chrono::milliseconds(200);

// Carriage return, then the terminal's "erase to the end of the line".
constexpr std::string_view WipeLine = "\r\x1b[K";

}  // namespace

TProgress::TProgress(TStream& err, bool shown, TClock clock)
    : err_(err), shown_(shown), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] { return std::chrono::steady_clock::now(); };
    }
}

TProgress::~TProgress() {
    try {
        Wipe();
    } catch (const std::exception&) {
        // Standard error is gone; there is nothing left to wipe.
    }
}

void TProgress::Start(const std::string& what, std::int64_t total) {
    Wipe();
    what_ = what;
    total_ = total;
    if (shown_) {
        lastDrawn_ = clock_();
    }
}

void TProgress::Update(std::int64_t done) {
    if (!shown_ || what_.empty()) {
        return;
    }
    const auto now = clock_();
    if (now - lastDrawn_ < Delay) {
        return;
    }
    lastDrawn_ = now;
    Draw(done);
}

void TProgress::Finish() {
    Wipe();
    what_.clear();
}

void TProgress::Draw(std::int64_t done) {
    std::string line(WipeLine);
    line += "vmf: " + what_;
    if (total_ > 0) {
        const std::int64_t percent = done >= total_ ? 100 : done * 100 / total_;
        line += ": " + std::to_string(percent) + "%";
    }
    err_.WriteBuffer(line.data(), line.size());
    drawn_ = true;
}

void TProgress::Wipe() {
    if (drawn_) {
        drawn_ = false;
        err_.WriteBuffer(WipeLine.data(), WipeLine.size());
    }
}
