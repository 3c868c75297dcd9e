#pragma once

#include <functional>
#include <string>
#include <string_view>

class TStream;

/// Where the tool's text goes: results to standard output, messages to standard error, both
/// UTF-8. Messages take the form "vmf: FILE: message", or "vmf: message" when they concern no
/// file.
class TConsole {
public:
    /// `flushOut` hands what standard output has buffered to the system and fails with the
    /// stream's write error; `errIsTerminal` allows progress lines on standard error.
    TConsole(TStream& out, TStream& err, bool errIsTerminal, std::function<void()> flushOut = {});

    TStream& Out() const { return out_; }
    TStream& Err() const { return err_; }
    bool ErrIsTerminal() const { return errIsTerminal_; }

    /// Writes UTF-8 text to standard output.
    void Print(std::string_view text) const;

    /// Writes "vmf: FILE: message" (or "vmf: message" for an empty `file`) and a line break to
    /// standard error. A path longer than `LongestPath` bytes keeps its start and its end, a
    /// message longer than `LongestMessage` its start, each with "…" where it was cut, so that
    /// no store and no path makes a message without end.
    void Message(const std::string& file, const std::string& message) const;

    static constexpr std::size_t LongestPath = 400;
    static constexpr std::size_t LongestMessage = 2000;

    /// `text` cut to at most about `longest` bytes, between UTF-8 characters: its start and, when
    /// `keepEnd`, its end, with "…" between; `text` itself when it fits.
    static std::string Cut(std::string_view text, std::size_t longest, bool keepEnd);

    /// Hands standard output's buffered text to the system; fails with `EWriteError`.
    void FlushOut() const;

private:
    TStream& out_;
    TStream& err_;
    bool errIsTerminal_;
    std::function<void()> flushOut_;
};
