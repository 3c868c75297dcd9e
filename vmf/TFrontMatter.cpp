/*
 * Reads and writes a small part of YAML at the head of a text file. `Parse` finds the two marker
 * lines and hands the lines between them to `ParseLines`, which sorts each key's value into block
 * scalar, list or single scalar and uses the helpers above it to decode them. The object keeps two
 * stores: the Set methods fill both `lines_`, the written form, and `entries_`, the plain values,
 * while parsing fills `entries_` alone. `Text` writes from `lines_`, and `Value`, `Values` and
 * `Keys` answer from `entries_`.
 */
#include "vmf/TFrontMatter.h"

#include <QString>

#include <cstdio>

#include "vmf/HexDigit.h"

namespace {

// Strips a carriage return at the end only, so that lines from files with CRLF breaks compare
// equal to others.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Counts spaces alone; a tab ends the indent.
std::size_t IndentOf(std::string_view line) {
    std::size_t indent = 0;
    while (indent < line.size() && line[indent] == ' ') {
        ++indent;
    }
    return indent;
}

bool IsBlank(std::string_view line) {
    return Trimmed(line).empty();
}

// The UTF-8 of the code in `digits` hexadecimal digits at `at`, or nothing.
std::optional<std::string> CodeAt(std::string_view text, std::size_t at, std::size_t digits) {
    // The closing quote is still part of `text`, so an escape cut short by the end of the string
    // meets that quote and fails as a character that is no digit.
    if (at + digits > text.size()) {
        return std::nullopt;
    }
    char32_t code = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = HexDigit(text[at + i]);
        if (digit < 0) {
            return std::nullopt;
        }
        // Eight digits, the most a caller asks for, just fill the 32 bits, so this cannot
        // overflow.
        code = code * 16 + static_cast<char32_t>(digit);
    }
    // Surrogates and codes above the Unicode range have no UTF-8 form, so the escape is refused as
    // a whole.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return QString::fromUcs4(&code, 1).toStdString();
}

// `text` comes with both of its quotes, which is why the loop starts at 1 and stops before the
// last character. One bad escape makes the whole value nothing, not a partly decoded string.
std::optional<std::string> DoubleQuoted(std::string_view text) {
    std::string value;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            value += c;
            continue;
        }
        // The backslash stands right before the last quote, as in "a\", so that quote is escaped
        // and the string has no end.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const char kind = text[++i];
        const std::string_view simple = "0abtnvfre \"/\\\t";
        // Each character stands at the same position as its letter in `simple`, so the two strings
        // must change together. The length is given because the first character is a zero byte, at
        // which a view made from the bare literal would end.
        const std::string_view meaning("\0\a\b\t\n\v\f\r\x1b \"/\\\t", 14);
        if (const std::size_t found = simple.find(kind); found != std::string_view::npos) {
            value += meaning[found];
            continue;
        }
        // YAML's named escapes for next line, no-break space, line separator and paragraph
        // separator. `Quoted` writes the last two as \L and \P, so they read back here.
        if (kind == 'N' || kind == '_' || kind == 'L' || kind == 'P') {
            const char32_t code = kind == 'N'   ? 0x85
                                  : kind == '_' ? 0xA0
                                  : kind == 'L' ? 0x2028
                                                : 0x2029;
            value += QString::fromUcs4(&code, 1).toStdString();
            continue;
        }
        const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
        const std::optional<std::string> code =
            digits == 0 ? std::nullopt : CodeAt(text, i + 1, digits);
        if (!code) {
            return std::nullopt;
        }
        value += *code;
        // `i` stands on the letter of the escape; this moves it to the last digit, and the loop's
        // own step goes past it. For \x41 it advances by two.
        i += digits;
    }
    return value;
}

// A plain, single- or double-quoted scalar on one line; a plain one loses a comment that
// follows it.
std::optional<std::string> Scalar(std::string_view text) {
    text = Trimmed(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return DoubleQuoted(text);
    }
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
        // Inside single quotes a backslash means itself and only a doubled quote is special:
        // 'it''s' gives it's, the second quote of the pair being skipped.
        std::string value;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            value += text[i];
            if (text[i] == '\'' && text[i + 1] == '\'') {
                ++i;
            }
        }
        return value;
    }
    // A value that opens with a quote but does not end with the same one is refused, not taken as
    // plain text with a stray quote in it.
    if (!text.empty() && (text.front() == '"' || text.front() == '\'')) {
        return std::nullopt;
    }
    // The space before the # is required, so "C# notes" stays whole while "draft # old" becomes
    // "draft".
    if (const std::size_t comment = text.find(" #"); comment != std::string_view::npos) {
        text = Trimmed(text.substr(0, comment));
    }
    // YAML's null reads as an empty string, so the key counts as present with an empty value.
    // Quoted "null" has returned above and stays a word.
    if (text == "~" || text == "null") {
        return std::string();
    }
    return std::string(text);
}

// The items of a flow sequence "[a, 'b', "c"]", or nothing.
std::optional<std::vector<std::string>> FlowItems(std::string_view text) {
    text = Trimmed(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return std::nullopt;
    }
    text = text.substr(1, text.size() - 2);
    std::vector<std::string> items;
    std::size_t start = 0;
    char quote = '\0';
    // Runs one step past the end, where an imagined comma closes the last item, so that it needs
    // no code of its own after the loop.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ',';
        if (quote != '\0') {
            // An escaped quote does not end a double-quoted item. Single quotes need no such case:
            // a doubled one closes the item and opens it again at once, so a comma after it still
            // counts as quoted.
            if (c == '\\' && quote == '"') {
                ++i;
            } else if (c == quote) {
                quote = '\0';
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ',') {
            const std::string_view item = Trimmed(text.substr(start, i - start));
            // Empty places are dropped: "[a, ]" has one item, and "[]" gives an empty list, which
            // is not the same as the nothing returned for text without brackets.
            if (!item.empty()) {
                const std::optional<std::string> value = Scalar(item);
                if (!value) {
                    return std::nullopt;
                }
                items.push_back(*value);
            }
            start = i + 1;
        }
    }
    return items;
}

// The value of a block scalar whose header (after the key's colon) is `header` and whose lines
// are `lines`, more indented than the key.
std::string BlockScalar(std::string_view header, const std::vector<std::string_view>& lines) {
    // The header must not be empty; `ParseLines` comes here only after seeing | or > as its first
    // character.
    const bool folded = header.front() == '>';
    const char chomping = header.find('-') != std::string_view::npos   ? '-'
                          : header.find('+') != std::string_view::npos ? '+'
                                                                       : ' ';
    // The first line with content sets the indent for the whole block, and deeper lines keep their
    // extra spaces. If each line is blank it stays unset, which does no harm as blank lines do not
    // use it.
    std::size_t indent = std::string_view::npos;
    for (const std::string_view line : lines) {
        if (!IsBlank(line)) {
            indent = IndentOf(line);
            break;
        }
    }
    std::string value;
    bool previousFolds = false;
    for (const std::string_view line : lines) {
        const bool blank = IsBlank(line);
        const std::string_view content =
            blank ? "" : (IndentOf(line) >= indent ? line.substr(indent) : Trimmed(line));
        // Folding turns the line break already written after the previous line into a space, so
        // "a" and "b" become "a b". It needs both neighbours to have content and no extra indent;
        // blank and deeper lines keep the breaks around them. `value` cannot be empty here, since
        // `previousFolds` is set only after a line was added.
        if (folded && previousFolds && !blank && content.front() != ' ') {
            value.back() = ' ';
        }
        value += std::string(content) + "\n";
        previousFolds = folded && !blank && content.front() != ' ';
    }
    // With "a" and two blank lines after it, "+" keeps all three line breaks, no sign keeps one,
    // and "-" keeps none.
    if (chomping != '+') {
        while (value.ends_with("\n\n")) {
            value.pop_back();
        }
        if (chomping == '-' && value.ends_with('\n')) {
            value.pop_back();
        }
    }
    return value;
}

}  // namespace

// Works on bytes and leaves UTF-8 sequences as they are, apart from the few characters escaped
// below. `DoubleQuoted` undoes each of these escapes.
std::string TFrontMatter::Quoted(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        char escape[16];
        if (utf8[i] == '"' || utf8[i] == '\\') {
            out += '\\';
            out += utf8[i];
        } else if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        } else if (byte == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            // The C1 controls, U+0080 to U+009F, which YAML does not print either.
            std::snprintf(escape, sizeof escape, "\\x%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(utf8[++i])));
            // In UTF-8 these characters are C2 and then a byte equal to their code, so C2 85
            // becomes \x85. The increment in the call above has already consumed that second byte.
            out += escape;
        } else if (byte == 0xE2 && i + 2 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
            // The line and paragraph separators, which some readers take for line breaks.
            out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\L" : "\\P";
            // Skips the two other bytes of the sequence, which the escape has replaced.
            i += 2;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

void TFrontMatter::SetPlain(const std::string& key, const std::string& value) {
    // The space after the colon belongs to the stored text, because `Text` adds only the colon.
    // `entries_` gets the value unescaped, so it can be asked for at once without parsing.
    lines_.emplace_back(key, " " + value);
    entries_.push_back({key, {value}, false});
}

void TFrontMatter::SetQuoted(const std::string& key, const std::string& value) {
    lines_.emplace_back(key, " \"" + Quoted(value) + "\"");
    entries_.push_back({key, {value}, false});
}

void TFrontMatter::SetList(const std::string& key, const std::vector<std::string>& values) {
    std::string items;
    for (const std::string& value : values) {
        // Each item brings its line break before it, so the key's line ends right at the colon and
        // `Text` supplies the final break. Without values only the key and its colon are written.
        items += "\n  - \"" + Quoted(value) + "\"";
    }
    lines_.emplace_back(key, items);
    entries_.push_back({key, values, true});
}

// Setting or parsing a key twice keeps both entries, and the first one answers. An entry with an
// empty list is passed over here, whereas `Values` stops at it and returns no values.
std::optional<std::string> TFrontMatter::Value(const std::string& key) const {
    for (const TEntry& entry : entries_) {
        if (entry.Key == key && !entry.Values.empty()) {
            return entry.Values.front();
        }
    }
    return std::nullopt;
}

std::vector<std::string> TFrontMatter::Values(const std::string& key) const {
    for (const TEntry& entry : entries_) {
        if (entry.Key == key) {
            return entry.Values;
        }
    }
    return {};
}

std::vector<std::string> TFrontMatter::Keys() const {
    std::vector<std::string> keys;
    for (const TEntry& entry : entries_) {
        keys.push_back(entry.Key);
    }
    return keys;
}

std::string TFrontMatter::Text() const {
    std::string text = "---\n";
    for (const auto& [key, value] : lines_) {
        text += key + ":" + value + "\n";
    }
    return text + "---\n";
}

// `body` and the collected lines are views into `file`, so the text behind `file` must outlive
// `body`. The entries are copies and do not depend on it.
TFrontMatter TFrontMatter::Parse(std::string_view file, std::string_view& body) {
    TFrontMatter matter;
    // Set before anything is read, so that each early return leaves the whole file as the body.
    body = file;
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    bool first = true;
    while (at < file.size()) {
        const std::size_t end = file.find('\n', at);
        const std::size_t stop = end == std::string_view::npos ? file.size() : end;
        std::string_view line = file.substr(at, stop - at);
        // Moves past the line break before the line is looked at, so at the closing marker `at` is
        // already the start of the body, or the end of the file if nothing follows.
        at = end == std::string_view::npos ? file.size() : end + 1;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (first) {
            // The opening marker may have blanks around it, but the closing one must match exactly
            // once its carriage return is gone. An indented "---" therefore stays inside the front
            // matter.
            if (Trimmed(line) != "---") {
                return matter;
            }
            first = false;
            continue;
        }
        if (line == "---" || line == "...") {
            matter.ParseLines(lines);
            body = file.substr(at);
            return matter;
        }
        lines.push_back(line);
    }
    // No closing line: it was no front matter.
    return TFrontMatter();
}

// Each round of the outer loop takes one key line together with the lines that belong to it,
// moving `i` past them. Lines that are no key are skipped, and a key whose value cannot be read
// leaves no entry.
void TFrontMatter::ParseLines(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (IsBlank(line) || line.front() == ' ' || line.front() == '#' || line.front() == '-') {
            continue;
        }
        // The colon needs a space after it or the end of the line, so "time: 10:30" splits into
        // "time" and "10:30", and a line such as "a:b" is no key.
        std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos && line.ends_with(':')) {
            colon = line.size() - 1;
        }
        if (colon == std::string_view::npos) {
            continue;
        }
        std::string key(Trimmed(line.substr(0, colon)));
        // The decoded form is taken only for a quoted key. A plain key stays as written, since
        // `Scalar` would turn one named null into an empty string.
        if (const std::optional<std::string> unquoted = Scalar(key);
            unquoted && !key.empty() && (key.front() == '"' || key.front() == '\'')) {
            key = *unquoted;
        }
        const std::string_view value = Trimmed(line.substr(colon + 1));
        // The lines that belong to this key: those indented below it, and list items.
        std::vector<std::string_view> below;
        while (i + 1 < lines.size() &&
               (IsBlank(lines[i + 1]) || lines[i + 1].front() == ' ' ||
                (value.empty() && lines[i + 1].starts_with("- ")) || lines[i + 1] == "-")) {
            below.push_back(lines[++i]);
        }
        // Without a value on the key's line, trailing blank lines go, so that a `below` that is
        // not empty means real content in the tests further on. With a value they stay, because a
        // block scalar with "+" keeps them.
        while (!below.empty() && IsBlank(below.back()) && value.empty()) {
            below.pop_back();
        }
        TEntry entry{key, {}, false};
        // The order of these cases matters: `Scalar` would accept "|" or "[a, b]" as plain text,
        // so the special forms are tried first.
        if (!value.empty() && (value.front() == '|' || value.front() == '>')) {
            entry.Values.push_back(BlockScalar(value, below));
        } else if (const std::optional<std::vector<std::string>> items = FlowItems(value)) {
            entry.Values = *items;
            entry.List = true;
        } else if (value.empty() && !below.empty() && Trimmed(below.front()).starts_with('-')) {
            entry.List = true;
            for (const std::string_view item : below) {
                const std::string_view trimmed = Trimmed(item);
                if (trimmed.starts_with('-')) {
                    // The dash is cut off and `Scalar` trims the rest. An item it cannot read is
                    // left out and the others stay.
                    if (const std::optional<std::string> scalar = Scalar(trimmed.substr(1))) {
                        entry.Values.push_back(*scalar);
                    }
                }
            }
        } else if (value.empty() && !below.empty()) {
            // A nested mapping: passed over.
            continue;
        } else {
            std::optional<std::string> scalar = Scalar(value);
            if (!scalar) {
                continue;
            }
            // A plain value may go on in the lines below it, folded into one line.
            for (const std::string_view more : below) {
                // A line that reads as a key of its own is a nested mapping, passed over.
                if (!IsBlank(more) && value.front() != '"' && value.front() != '\'' &&
                    more.find(": ") == std::string_view::npos) {
                    *scalar += " " + std::string(Trimmed(more));
                }
            }
            // The loop above may read `value.front()` because an empty value with lines below it
            // was handled by the earlier cases. A key with nothing at all after it arrives here
            // with an empty string, so it is present but empty.
            entry.Values.push_back(*scalar);
        }
        entries_.push_back(std::move(entry));
    }
}
