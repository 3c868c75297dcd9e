/*
 * Sends the tool's text to two streams that must outlive the console: results go out unchanged,
 * while a message is built as one line, its parts cut to a bounded length, and written in a single
 * call.
 */
#include "vmf/TConsole.h"

#include <utility>

#include "platform/TStream.h"

TConsole::TConsole(TStream& out, TStream& err, bool errIsTerminal, std::function<void()> flushOut)
    : out_(out), err_(err), errIsTerminal_(errIsTerminal), flushOut_(std::move(flushOut)) {}

void TConsole::Print(std::string_view text) const {
    out_.WriteBuffer(text.data(), text.size());
}

namespace {

// The start of a UTF-8 character at or before `at`.
std::size_t CharacterStart(std::string_view text, std::size_t at) {
    // Bytes of the form 10xxxxxx continue a character, so the offset steps back to the byte that
    // begins it.
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
        --at;
    }
    return at;
}

}  // namespace

std::string TConsole::Cut(std::string_view text, std::size_t longest, bool keepEnd) {
    if (text.size() <= longest) {
        return std::string(text);
    }
    // With 400 and `keepEnd`, up to 200 bytes stay at the front; the tail may begin a few bytes
    // early to keep its first character whole.
    const std::size_t head = CharacterStart(text, keepEnd ? longest / 2 : longest);
    std::string cut(text.substr(0, head));
    cut += "…";
    if (keepEnd) {
        cut += text.substr(CharacterStart(text, text.size() - longest / 2));
    }
    return cut;
}

void TConsole::Message(const std::string& file, const std::string& message) const {
    std::string line = "vmf: ";
    if (!file.empty()) {
        line += Cut(file, LongestPath, true) + ": ";
    }
    line += Cut(message, LongestMessage, false) + "\n";
    err_.WriteBuffer(line.data(), line.size());
}

void TConsole::FlushOut() const {
    if (flushOut_) {
        flushOut_();
    }
}
