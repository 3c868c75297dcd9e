#include "platform/TWindows1251Encoder.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "platform/Windows1251.h"

namespace {

using TByteOf = std::unordered_map<char32_t, char>;

// The byte of each character above ASCII, from the platform's own code page, so that encoding
// is the exact reverse of the decoding the tool writes out with. U+FFFD stands for the byte
// without a character and is no character of the code page.
const TByteOf& ByteOf() {
    static const TByteOf table = [] {
        TByteOf made;
        for (int byte = 0x80; byte < 256; ++byte) {
            const char16_t unit = Windows1251Unit(static_cast<unsigned char>(byte));
            if (unit != u'\uFFFD') {
                made.emplace(unit, static_cast<char>(byte));
            }
        }
        return made;
    }();
    return table;
}

struct TDecoded {
    char32_t Code = 0;
    // The bytes the character took, 0 for a byte that does not begin valid UTF-8.
    std::size_t Length = 0;
};

// One character of UTF-8 at `at`: no overlong forms, no surrogates, nothing above U+10FFFF.
TDecoded DecodeOne(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return {lead, 1};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return {};
    }
    if (at + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        code = code << 6 | (next & 0x3F);
    }
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < lowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {};
    }
    return {code, length};
}

using TRefusal = TWindows1251Encoder::TRefusal;

// What is refused at `at`: a character the code page lacks, a surrogate written as UTF-8, which
// is no character, or a byte that is no UTF-8.
TRefusal Described(std::string_view text, const TDecoded& decoded, std::size_t at) {
    TRefusal refusal;
    refusal.At = at;
    if (decoded.Length != 0) {
        refusal.Kind = TRefusal::TKind::NotInCodePage;
        refusal.Code = decoded.Code;
        refusal.Character = std::string(text.substr(at, decoded.Length));
        return refusal;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead == 0xED && at + 2 < text.size() &&
        (static_cast<unsigned char>(text[at + 1]) & 0xE0) == 0xA0 &&
        (static_cast<unsigned char>(text[at + 2]) & 0xC0) == 0x80) {
        refusal.Kind = TRefusal::TKind::Surrogate;
        refusal.Code = 0xD000u | (static_cast<unsigned char>(text[at + 1]) & 0x3Fu) << 6 |
                       (static_cast<unsigned char>(text[at + 2]) & 0x3Fu);
        return refusal;
    }
    refusal.Kind = TRefusal::TKind::NotUtf8;
    refusal.Code = lead;
    return refusal;
}

// The refusal without its place: what is told once.
std::string KindOf(const TRefusal& refusal) {
    return std::to_string(static_cast<int>(refusal.Kind)) + ":" + std::to_string(refusal.Code);
}

// Whether `utf8` may hold a combining mark (U+0300 to U+036F), which a composed form would join
// with the letter before it: "й" written as "и" and U+0306, as some systems store names.
bool MayDecompose(std::string_view utf8) {
    return utf8.find_first_of("\xCC\xCD") != std::string_view::npos;
}

}  // namespace

std::string TWindows1251Encoder::TRefusal::Sentence() const {
    char code[64];
    const std::string place = " at byte " + std::to_string(At);
    switch (Kind) {
        case TKind::NotInCodePage:
            std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(Code));
            return Character + code + place + " has no place in Windows-1251";
        case TKind::Surrogate:
            std::snprintf(code, sizeof code, "a lone surrogate U+%04X",
                          static_cast<unsigned>(Code));
            return code + place + " is no character";
        case TKind::NotUtf8:
            break;
    }
    std::snprintf(code, sizeof code, "byte 0x%02X", static_cast<unsigned>(Code));
    return code + place + " is no UTF-8";
}

TWindows1251Encoder::TWindows1251Encoder(bool replace) : replace_(replace) {}

std::string TWindows1251Encoder::Composed(std::string_view utf8) {
    // Only valid text is composed: invalid bytes are told as they are.
    if (!MayDecompose(utf8) || !IsValid(utf8)) {
        return std::string(utf8);
    }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
}

std::string TWindows1251Encoder::Encode(std::string_view input) {
    // Composed first, so that a letter and its accent written apart become the one letter the
    // code page holds.
    std::string composed;
    std::string_view utf8 = input;
    if (MayDecompose(input)) {
        composed = Composed(input);
        utf8 = composed;
    }
    const TByteOf& byteOf = ByteOf();
    std::string bytes;
    bytes.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            ++at;
            continue;
        }
        const TDecoded decoded = DecodeOne(utf8, at);
        const auto found = decoded.Length == 0 ? byteOf.end() : byteOf.find(decoded.Code);
        if (found != byteOf.end()) {
            bytes += found->second;
        } else if (replace_) {
            bytes += '?';
            ++replaced_;
        } else {
            Refuse(Described(utf8, decoded, at));
        }
        at += decoded.Length == 0 ? 1 : decoded.Length;
    }
    return bytes;
}

std::vector<std::string> TWindows1251Encoder::TakeRefused() {
    std::vector<std::string> sentences;
    for (const TRefusal& refusal : TakeRefusals()) {
        sentences.push_back(refusal.Sentence());
    }
    return sentences;
}

std::vector<TWindows1251Encoder::TRefusal> TWindows1251Encoder::TakeRefusals() {
    seen_.clear();
    return std::exchange(refused_, {});
}

void TWindows1251Encoder::Refuse(TRefusal refusal) {
    // Each kind is told once, at its first place.
    const std::string kind = KindOf(refusal);
    if (std::find(seen_.begin(), seen_.end(), kind) == seen_.end()) {
        seen_.push_back(kind);
        refused_.push_back(std::move(refusal));
    }
}

bool TWindows1251Encoder::IsValid(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            ++at;
            continue;
        }
        const TDecoded decoded = DecodeOne(utf8, at);
        if (decoded.Length == 0) {
            return false;
        }
        at += decoded.Length;
    }
    return true;
}
