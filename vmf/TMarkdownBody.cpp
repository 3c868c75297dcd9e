#include "vmf/TMarkdownBody.h"

#include <cstdio>
#include <cstring>

#include "platform/TMemoryStream.h"
#include "vmf/TOutBuffer.h"
#include "vmf/Utf8Text.h"

namespace {

// An empty line, and, spelled otherwise so that the two stay apart, a space that readers would
// drop.
constexpr std::string_view EmptyLine = "&nbsp;";
constexpr std::string_view NoBreakSpace = "&#160;";

// Characters escaped wherever they stand.
constexpr std::string_view AlwaysEscaped = "\\`*_[]<>#|~^$&\"'";

// The byte that the code page decodes to U+0098, a control character.
constexpr unsigned char ControlByte = 0x98;

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsWordStart(char c) {
    return IsAsciiLetterOrDigit(c) || c == '_' || c == '+' || c == '-';
}

bool IsBreak(std::string_view text, std::size_t at) {
    return at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n';
}

// Writes the escapes of one text into a buffer: runs that need none are converted to UTF-8
// in one piece.
class TEscaper {
public:
    TEscaper(std::string_view text, TOutBuffer& out) : text_(text), out_(out) {}

    void Run() {
        std::size_t lineStart = 0;
        std::size_t at = 0;
        while (at <= text_.size()) {
            if (at == text_.size() || IsBreak(text_, at)) {
                Flush(at);
                if (at == lineStart) {
                    out_.Append(EmptyLine);
                }
                if (at == text_.size()) {
                    break;
                }
                out_.Append("\\\n");
                at += 2;
                lineStart = at;
                runStart_ = at;
                continue;
            }
            Visit(at, lineStart);
            ++at;
        }
        out_.Append("\n");
    }

private:
    void Visit(std::size_t at, std::size_t lineStart) {
        const char c = text_[at];
        const auto byte = static_cast<unsigned char>(c);
        if (at == lineStart) {
            leading_ = true;
            digitsOnly_ = true;
        }
        if (c == ' ' && (leading_ || text_[at - 1] == ' ')) {
            Replace(at, NoBreakSpace);
        } else if ((byte < 0x20 && !(c == '\t' && !leading_)) || byte == 0x7F ||
                   byte == ControlByte) {
            char reference[16];
            std::snprintf(reference, sizeof reference, "&#%u;",
                          byte == ControlByte ? 0x98u : static_cast<unsigned>(byte));
            Replace(at, reference);
        } else if (AlwaysEscaped.find(c) != std::string_view::npos ||
                   EscapedByPlace(at, lineStart)) {
            Flush(at);
            out_.Append("\\");
        }
        leading_ = leading_ && (c == ' ' || c == '\t');
        digitsOnly_ = digitsOnly_ && c >= '0' && c <= '9';
    }

    bool EscapedByPlace(std::size_t at, std::size_t lineStart) const {
        const char c = text_[at];
        const bool first = at == lineStart;
        const char before = first ? '\0' : text_[at - 1];
        const char after = at + 1 < text_.size() ? text_[at + 1] : '\0';
        switch (c) {
            case '-':
                return first || before == '-' || after == '-';
            case '+':
                return first;
            case '.':
            case ')':
                return (!first && digitsOnly_) || (c == '.' && (before == '.' || after == '.'));
            case '=':
            case '%':
                return first || before == c || after == c;
            case ':':
                return first || (!IsAsciiLetterOrDigit(before) && IsWordStart(after));
            case '@':
                return !IsAsciiLetterOrDigit(before);
            default:
                return false;
        }
    }

    // Writes `instead` in place of the byte at `at`.
    void Replace(std::size_t at, std::string_view instead) {
        Flush(at);
        out_.Append(instead);
        runStart_ = at + 1;
    }

    // Writes the run of bytes up to `at` as UTF-8.
    void Flush(std::size_t at) {
        // Pieces of at most this many bytes, so that a long line needs no room of its size.
        constexpr std::size_t Piece = 1 << 16;
        while (runStart_ < at) {
            const std::size_t length = std::min(Piece, at - runStart_);
            char* next = out_.Room(PutRoom(length));
            out_.Advance(PutUtf8(text_.substr(runStart_, length), next));
            runStart_ += length;
        }
    }

    std::string_view text_;
    TOutBuffer& out_;
    std::size_t runStart_ = 0;
    // Whether the line so far holds only blanks, and only digits.
    bool leading_ = true;
    bool digitsOnly_ = true;
};

// The character a reference that the body holds stands for, read at `at` (just after "&");
// moves `at` past it.
std::optional<std::string> Reference(std::string_view body, std::size_t& at) {
    if (body.substr(at, NoBreakSpace.size() - 1) == NoBreakSpace.substr(1)) {
        at += NoBreakSpace.size() - 1;
        return " ";
    }
    if (at >= body.size() || body[at] != '#') {
        return std::nullopt;
    }
    unsigned code = 0;
    std::size_t next = at + 1;
    while (next < body.size() && body[next] >= '0' && body[next] <= '9' && code < 256) {
        code = code * 10 + static_cast<unsigned>(body[next++] - '0');
    }
    if (next == at + 1 || next >= body.size() || body[next] != ';' || code > 0x9F ||
        (code >= 0x20 && code < 0x7F)) {
        return std::nullopt;
    }
    at = next + 1;
    if (code < 0x80) {
        return std::string(1, static_cast<char>(code));
    }
    return std::string{static_cast<char>(0xC2), static_cast<char>(code)};
}

}  // namespace

bool TMarkdownBody::Carries(std::string_view rest) {
    for (std::size_t at = rest.find_first_of("\r\n"); at != std::string_view::npos;
         at = rest.find_first_of("\r\n", at + 2)) {
        if (!IsBreak(rest, at)) {
            return false;
        }
    }
    return true;
}

void TMarkdownBody::Write(std::string_view rest, TOutBuffer& out) {
    TEscaper(rest, out).Run();
}

std::string TMarkdownBody::Escape(std::string_view rest) {
    TMemoryStream stream;
    TOutBuffer out(stream);
    Write(rest, out);
    out.Flush();
    return stream.Bytes();
}

std::optional<std::string> TMarkdownBody::Unescape(std::string_view body) {
    if (!body.ends_with('\n')) {
        return std::nullopt;
    }
    body.remove_suffix(1);
    std::string rest;
    rest.reserve(body.size());
    for (std::size_t at = 0; at < body.size();) {
        // A line that is the empty line's mark alone stands for an empty line.
        const bool lineStart = at == 0 || body[at - 1] == '\n';
        if (lineStart && body.substr(at, EmptyLine.size()) == EmptyLine &&
            (at + EmptyLine.size() == body.size() ||
             body.substr(at + EmptyLine.size(), 2) == "\\\n")) {
            at += EmptyLine.size();
            continue;
        }
        const char c = body[at++];
        if (c == '\n') {
            return std::nullopt;
        }
        if (c == '\\') {
            if (at >= body.size()) {
                return std::nullopt;
            }
            rest += body[at++];
            continue;
        }
        if (c == '&') {
            const std::optional<std::string> character = Reference(body, at);
            if (!character) {
                return std::nullopt;
            }
            rest += *character;
            continue;
        }
        rest += c;
    }
    return rest;
}
