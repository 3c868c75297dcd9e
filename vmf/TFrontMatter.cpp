/*
 * Reads and writes the "key: value" block at the head of a Markdown file. The setters fill two
 * lists side by side: `lines_` keeps values as they are written, for `Text`, and `values_` keeps
 * them bare, for `Value`. `Parse` takes a file line by line and passes each value through
 * `Scalar`, which undoes the quoting. It fills `values_` alone, so a parsed object answers
 * `Value`, but its `Text` holds just the two marker lines.
 */
#include "vmf/TFrontMatter.h"

#include <QString>

#include "vmf/HexDigit.h"
#include "vmf/Utf8Text.h"

namespace {

// A carriage return is stripped at the end only, where a line break can leave one; spaces and tabs
// go from both ends.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The next line of `text` from `at`, without its line break; moves `at` past it.
std::string_view NextLine(std::string_view text, std::size_t& at) {
    // The last line may lack a line break: `at` then becomes the size of the text, which ends the
    // loop in `Parse`. For "a\r\nb" the first call gives "a" and sets `at` to 3, the second gives
    // "b" and sets it to 4.
    const std::size_t end = text.find('\n', at);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    std::string_view line = text.substr(at, stop - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// The UTF-8 of the code in `digits` hexadecimal digits at `at`, or nothing.
std::optional<std::string> CodeAt(std::string_view text, std::size_t at, std::size_t digits) {
    // Checked before any digit is read, so an escape cut off by the end of the text gives nothing.
    if (at + digits > text.size()) {
        return std::nullopt;
    }
    char32_t code = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = HexDigit(text[at + i]);
        if (digit < 0) {
            return std::nullopt;
        }
        // Each digit moves the earlier ones up by four bits: "41" gives 4, then 4 * 16 + 1 = 65,
        // the letter A.
        code = code * 16 + static_cast<char32_t>(digit);
    }
    return QString::fromUcs4(&code, 1).toStdString();
}

// Expects both quotes to be in place, as `Scalar` has checked; the loop runs between them. One bad
// escape makes the whole value nothing, not a partly decoded one.
std::optional<std::string> DoubleQuoted(std::string_view text) {
    std::string value;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            value += c;
            continue;
        }
        // A backslash right before the closing quote has no character to escape: in "a\" with its
        // quotes, `i` is 2 and the size 4, so the value is refused.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const char kind = text[++i];
        // The two strings run in parallel: the place of a letter in `simple` is the place of its
        // byte in `meaning`. The length 13 is given because `meaning` starts with a zero byte,
        // which would otherwise end it at once. A new escape needs an entry in both and a larger
        // length.
        const std::string_view simple = "0abtnvfre \"/\\";
        const std::string_view meaning("\0\a\b\t\n\v\f\r\x1b \"/\\", 13);
        if (const std::size_t found = simple.find(kind); found != std::string_view::npos) {
            value += meaning[found];
            continue;
        }
        const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
        const std::optional<std::string> code =
            digits == 0 ? std::nullopt : CodeAt(text, i + 1, digits);
        if (!code) {
            return std::nullopt;
        }
        value += *code;
        // `i` stands on the kind letter; this moves it to the last digit, and the loop's own step
        // goes past that.
        i += digits;
    }
    return value;
}

}  // namespace

void TFrontMatter::SetPlain(const std::string& key, const std::string& value) {
    lines_.emplace_back(key, value);
    values_.emplace_back(key, value);
}

void TFrontMatter::SetQuoted(const std::string& key, const std::string& value) {
    lines_.emplace_back(key, "\"" + JsonStringOfUtf8(value) + "\"");
    values_.emplace_back(key, value);
}

std::optional<std::string> TFrontMatter::Value(const std::string& key) const {
    // The first entry wins when a key was added or read twice.
    for (const auto& [name, value] : values_) {
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

std::string TFrontMatter::Text() const {
    std::string text = "---\n";
    for (const auto& [key, value] : lines_) {
        text += key + ": " + value + "\n";
    }
    return text + "---\n";
}

TFrontMatter TFrontMatter::Parse(std::string_view file, std::string_view& body) {
    TFrontMatter matter;
    // Set first, so that the returns for a missing opening or closing line leave the whole file as
    // the body.
    body = file;
    std::size_t at = 0;
    if (NextLine(file, at) != "---") {
        return matter;
    }
    while (at < file.size()) {
        const std::string_view line = NextLine(file, at);
        if (line == "---" || line == "...") {
            body = file.substr(at);
            return matter;
        }
        const std::size_t colon = line.find(": ");
        const std::string_view key = Trimmed(line.substr(0, colon));
        // The order of the tests matters: an empty line gives an empty key, which stops the test
        // before `front` is called on it. Indented lines and "#" comments are skipped too.
        if (colon == std::string_view::npos || key.empty() || line.front() == ' ' ||
            line.front() == '#') {
            continue;
        }
        if (const std::optional<std::string> value = Scalar(Trimmed(line.substr(colon + 2)))) {
            matter.values_.emplace_back(std::string(key), *value);
        }
    }
    // No closing line: it was no front matter.
    return TFrontMatter();
}

std::optional<std::string> TFrontMatter::Scalar(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return DoubleQuoted(text);
    }
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
        std::string value;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            value += text[i];
            // A doubled quote stands for one: it is added once and its twin is skipped, so 'it''s'
            // gives it's.
            if (text[i] == '\'' && text[i + 1] == '\'') {
                ++i;
            }
        }
        return value;
    }
    return std::string(text);
}
