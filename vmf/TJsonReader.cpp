/*
 * Parses JSON by descent over one text with a single cursor, at_, that marks the next byte to
 * read. Object and Array call back into the caller with the cursor on a value, and the callback
 * has to consume exactly that value, since the loop next looks for a comma or the closing bracket.
 * Nesting is handled by callbacks that call Object or Array again. valueAt_ remembers where the
 * latest value began, for errors that callers raise through Fail. Syntax errors go to FailAt with
 * their own position, and both end in an exception.
 */
#include "vmf/TJsonReader.h"

#include <cstdio>
#include <utility>

#include "platform/Utf8Code.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/HexDigit.h"

namespace {

// Deeper values than this are refused rather than skipped, so that no input exhausts the stack.
constexpr int DeepestSkip = 4096;

}  // namespace

// Only a view of the text is held, so the caller's text must outlive the reader.
TJsonReader::TJsonReader(std::string_view text, std::string fileName)
    : text_(text), fileName_(std::move(fileName)) {
    // A byte order mark is no part of the document.
    if (text_.starts_with("\xEF\xBB\xBF")) {
        at_ = 3;
    }
}

// Keys are passed on as they come, a repeated one each time. A comma must be followed by another
// key, so {"a":1,} fails at the closing brace.
void TJsonReader::Object(const std::function<void(const std::string& key)>& field) {
    Expect('{', "an object");
    if (Consume('}')) {
        return;
    }
    do {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != '"') {
            FailAt(at_, "a key in quotation marks was expected");
        }
        const std::string key = String();
        Expect(':', "':' after a key");
        SkipSpace();
        // Nested objects and arrays overwrite this and it is not put back, so after a nested value
        // Fail points at the last value begun within it.
        valueAt_ = at_;
        field(key);
    } while (Consume(','));
    Expect('}', "',' or '}'");
}

void TJsonReader::Array(const std::function<void()>& element) {
    Expect('[', "an array");
    if (Consume(']')) {
        return;
    }
    do {
        SkipSpace();
        valueAt_ = at_;
        element();
    } while (Consume(','));
    Expect(']', "',' or ']'");
}

std::string TJsonReader::String() {
    Expect('"', "a string");
    std::string out;
    // Room for the string up to its end, so that a long text is not copied as it grows: its
    // end is the first quotation mark that no backslash escapes.
    for (std::size_t end = text_.find_first_of("\"\\", at_); end != std::string_view::npos;
         end = text_.find_first_of("\"\\", end + 2)) {
        if (text_[end] == '"') {
            // An escape never decodes to more bytes than it is written with, so this is room
            // enough: a\"b" reserves 4 bytes for the 3 that result.
            out.reserve(end - at_);
            break;
        }
    }
    for (;;) {
        if (at_ >= text_.size()) {
            FailAt(at_, "the string does not end");
        }
        const char c = text_[at_++];
        if (c == '"') {
            return out;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            FailAt(at_ - 1, "a control character must be escaped in a string");
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (at_ >= text_.size()) {
            FailAt(at_, "the string does not end");
        }
        const char kind = text_[at_++];
        switch (kind) {
            case '"':
            case '\\':
            case '/':
                out += kind;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                AppendCode(HexCode(), out);
                break;
            default:
                FailAt(at_ - 1, "unknown escape in a string");
        }
    }
}

char32_t TJsonReader::HexCode() {
    if (at_ + 4 > text_.size()) {
        FailAt(at_, "\\u needs four hexadecimal digits");
    }
    char32_t code = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexDigit(text_[at_++]);
        if (digit < 0) {
            FailAt(at_ - 1, "\\u needs four hexadecimal digits");
        }
        code = code * 16 + static_cast<char32_t>(digit);
    }
    return code;
}

// Writes a character given by \u as UTF-8, joining a surrogate pair. A lone surrogate is no
// character: it is refused with its place.
void TJsonReader::AppendCode(char32_t code, std::string& out) {
    // Requires the cursor to stand just past the four digits, six bytes after the backslash.
    const std::size_t escapeAt = at_ - 6;
    if (code >= 0xD800 && code <= 0xDBFF && text_.substr(at_, 2) == "\\u") {
        const std::size_t back = at_;
        at_ += 2;
        const char32_t low = HexCode();
        if (low >= 0xDC00 && low <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else {
            at_ = back;
        }
    }
    // A joined pair is 0x10000 or more and passes; what is left in this range is a high half
    // without its low half, or a low half alone.
    if (code >= 0xD800 && code <= 0xDFFF) {
        char text[64];
        std::snprintf(text, sizeof text, "a lone surrogate \\u%04X is no character",
                      static_cast<unsigned>(code));
        FailAt(escapeAt, text);
    }
    AppendUtf8(out, code);
}

bool TJsonReader::Boolean() {
    SkipSpace();
    for (const bool value : {true, false}) {
        const std::string_view word = value ? "true" : "false";
        if (text_.substr(at_, word.size()) == word) {
            at_ += word.size();
            return value;
        }
    }
    FailAt(at_, "true or false was expected");
}

long long TJsonReader::Integer() {
    SkipSpace();
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') {
        ++at_;
    }
    long long value = 0;
    std::size_t digits = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
        // Eighteen digits reach at most 999999999999999999, which fits in long long, so the
        // multiplication below cannot overflow.
        if (++digits > 18) {
            FailAt(start, "the number is too large");
        }
        value = value * 10 + (text_[at_++] - '0');
    }
    // Setting bit 0x20 folds E to e. Both 1.0 and 1e3 are refused, even though their values are
    // whole.
    if (digits == 0 || (at_ < text_.size() && (text_[at_] == '.' || (text_[at_] | 0x20) == 'e'))) {
        FailAt(start, "a whole number was expected");
    }
    return text_[start] == '-' ? -value : value;
}

void TJsonReader::Skip() {
    SkipValue(0);
}

void TJsonReader::SkipValue(int depth) {
    if (depth > DeepestSkip) {
        FailAt(at_, "values nest too deep");
    }
    SkipSpace();
    if (at_ >= text_.size()) {
        FailAt(at_, "a value was expected");
    }
    const char c = text_[at_];
    if (c == '{') {
        // The keys are dropped, yet skipped content is still parsed, so a bad escape inside it
        // fails as it would elsewhere.
        Object([&](const std::string&) { SkipValue(depth + 1); });
    } else if (c == '[') {
        Array([&] { SkipValue(depth + 1); });
    } else if (c == '"') {
        String();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
        // A skipped number is one run of number characters, so 1.5e-3 is passed whole; of its
        // form, only a lone minus is refused.
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               std::string_view("+-.eE0123456789").find(text_[at_]) != std::string_view::npos) {
            ++at_;
        }
        if (at_ == start + 1 && c == '-') {
            FailAt(start, "a number was expected");
        }
    } else {
        for (const std::string_view word : {"true", "false", "null"}) {
            if (text_.substr(at_, word.size()) == word) {
                at_ += word.size();
                return;
            }
        }
        FailAt(at_, "a value was expected");
    }
}

void TJsonReader::ExpectEnd() {
    SkipSpace();
    if (at_ != text_.size()) {
        FailAt(at_, "the document goes on after its end");
    }
}

void TJsonReader::Fail(const std::string& message) const {
    FailAt(valueAt_, message);
}

void TJsonReader::SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
        ++at_;
    }
}

// White space is consumed even when c is not there, so on failure the cursor stands on the
// character that did not fit, which is where Expect reports the error.
bool TJsonReader::Consume(char c) {
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == c) {
        ++at_;
        return true;
    }
    return false;
}

void TJsonReader::Expect(char c, const char* what) {
    if (!Consume(c)) {
        FailAt(at_, std::string(what) + " was expected");
    }
}

void TJsonReader::FailAt(std::size_t at, const std::string& message) const {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
        if (text_[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so é, bytes C3
            // A9, is one column.
            ++column;
        }
    }
    throw EToolError(
        ExitDamaged, fileName_,
        "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message);
}
