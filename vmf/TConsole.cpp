/*
 * Sends results and messages to two separate streams. It holds both by reference, so they must
 * outlive the console.
 */
#include "vmf/TConsole.h"

#include <utility>

#include "platform/TStream.h"

TConsole::TConsole(TStream& out, TStream& err, bool errIsTerminal, std::function<void()> flushOut)
    : out_(out), err_(err), errIsTerminal_(errIsTerminal), flushOut_(std::move(flushOut)) {}

void TConsole::Print(std::string_view text) const {
    out_.WriteBuffer(text.data(), text.size());
}

void TConsole::Message(const std::string& file, const std::string& message) const {
    std::string line = "vmf: ";
    if (!file.empty()) {
        line += file + ": ";
    }
    line += message + "\n";
    err_.WriteBuffer(line.data(), line.size());
}

void TConsole::FlushOut() const {
    // Without a flush function this does nothing; calling an empty std::function would throw.
    if (flushOut_) {
        flushOut_();
    }
}
