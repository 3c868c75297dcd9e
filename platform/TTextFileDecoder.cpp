#include "platform/TTextFileDecoder.h"

#include <algorithm>

#include "platform/TWindows1251Encoder.h"
#include "platform/Utf8Code.h"

namespace {

using TProblem = TTextFileDecoder::TProblem;

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

// The replacement character, which stands where a text lost a character before: a lone
// surrogate of UTF-16 becomes one, and neither is a character that a note could keep.
constexpr char32_t Replacement = 0xFFFD;

// UTF-16 of either byte order as UTF-8, a lone surrogate as the replacement character. A last
// byte that makes no whole unit is left out and returned through `cut`.
std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian, int& cut) {
    auto unitAt = [&](std::size_t at) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return littleEndian ? (b << 8 | a) : (a << 8 | b);
    };
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(2 * i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char32_t next = unitAt(2 * i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? Replacement : unit);
    }
    cut = bytes.size() % 2 == 1 ? static_cast<unsigned char>(bytes.back()) : -1;
    return out;
}

// Gives each problem its line and column from its offset in the UTF-8 `text`, in one pass; the
// offsets come in increasing order, as the problems were first met. A line ends at LF, at CR LF
// and at a lone CR; a column is a character.
void Place(std::string_view text, const std::vector<std::size_t>& offsets,
           std::vector<TProblem>& problems) {
    std::size_t line = 1;
    std::size_t column = 1;
    std::size_t at = 0;
    for (std::size_t p = 0; p < problems.size(); ++p) {
        const std::size_t target = std::min(offsets[p], text.size());
        for (; at < target; ++at) {
            const char c = text[at];
            if (c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
                ++line;
                column = 1;
            } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                ++column;
            }
        }
        problems[p].Line = line;
        problems[p].Column = column;
    }
}

// Whether bytes that are not all valid UTF-8 are still meant as UTF-8 with a few damaged bytes:
// when the valid sequences of several bytes outnumber the bytes that begin none. Windows-1251
// text holds such sequences only by chance (a capital letter before "ё" or "№"), so a Russian
// text of that code page has few of them, and its many letters are invalid leads.
bool MostlyUtf8(std::string_view bytes) {
    std::size_t valid = 0;
    std::size_t invalid = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        std::size_t next = 1;
        while (length != 0 && next < length && at + next < bytes.size() &&
               (static_cast<unsigned char>(bytes[at + next]) & 0xC0) == 0x80) {
            ++next;
        }
        if (length != 0 && next == length &&
            TWindows1251Encoder::IsValid(bytes.substr(at, length))) {
            ++valid;
            at += length;
        } else {
            ++invalid;
            ++at;
        }
    }
    return valid > invalid;
}

// Windows-1251 bytes of a store text: every line break as CR LF, without the last one.
std::string WithStoreLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            out += "\r\n";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    if (out.ends_with("\r\n")) {
        out.resize(out.size() - 2);
    }
    return out;
}

void DecodeUtf8(std::string_view utf8, TTextFileDecoder::TResult& result) {
    const std::string composed = TWindows1251Encoder::Composed(utf8);
    TWindows1251Encoder encoder(false);
    const std::string bytes = encoder.Encode(composed);
    std::vector<std::size_t> offsets;
    for (const TWindows1251Encoder::TRefusal& refusal : encoder.TakeRefusals()) {
        TProblem problem;
        const bool character =
            refusal.Kind == TWindows1251Encoder::TRefusal::TKind::NotInCodePage &&
            refusal.Code != Replacement;
        problem.Kind = character ? TProblem::TKind::NotInCodePage : TProblem::TKind::NoCharacter;
        problem.Code = refusal.Code;
        problem.Character = refusal.Character;
        result.Problems.push_back(problem);
        offsets.push_back(refusal.At);
    }
    Place(composed, offsets, result.Problems);
    // Each character that cannot be kept stands as "?", as where the editor is typed into, so
    // that the user who takes the text so sees where it was.
    result.Text =
        WithStoreLineBreaks(offsets.empty() ? bytes : TWindows1251Encoder(true).Encode(composed));
}

}  // namespace

TTextFileDecoder::TResult TTextFileDecoder::Decode(std::string_view bytes) {
    TResult result;
    const bool littleEndian = StartsWith(bytes, "\xFF\xFE");
    if (littleEndian || StartsWith(bytes, "\xFE\xFF")) {
        result.Encoding = TEncoding::Utf16;
        int cut = -1;
        const std::string utf8 = Utf16ToUtf8(bytes.substr(2), littleEndian, cut);
        DecodeUtf8(utf8, result);
        if (cut >= 0) {
            TProblem problem;
            problem.Code = static_cast<char32_t>(cut);
            std::vector<TProblem> last{problem};
            Place(utf8, {utf8.size()}, last);
            result.Problems.push_back(last.front());
            result.Text += '?';
        }
        return result;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        result.Binary = true;
        return result;
    }
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        result.Encoding = TEncoding::Utf8;
        DecodeUtf8(bytes.substr(3), result);
        return result;
    }
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        result.Text = WithStoreLineBreaks(bytes);
        return result;
    }
    if (TWindows1251Encoder::IsValid(bytes) || MostlyUtf8(bytes)) {
        result.Encoding = TEncoding::Utf8;
        DecodeUtf8(bytes, result);
        return result;
    }
    // Every byte of the code page stands for a character, as the store's own decoding has it.
    result.Encoding = TEncoding::Windows1251;
    result.Text = WithStoreLineBreaks(bytes);
    return result;
}
