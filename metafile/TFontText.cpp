#include "metafile/TFontText.h"

#include "platform/TCodePage.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// The character sets of logical fonts and the Windows code pages they stand for.
constexpr std::array<std::pair<uint8_t, int>, 19> CharsetCodePages = {{
    {TFontText::AnsiCharset, 1252},
    {TFontText::DefaultCharset, 1251},
    {77, 10007},  // Mac: the Mac code page of a Cyrillic system.
    {128, 932},   // Japanese (Shift JIS).
    {129, 949},   // Korean (Unified Hangul).
    {130, 1361},  // Korean (Johab).
    {134, 936},   // Simplified Chinese (GB2312, as GBK).
    {136, 950},   // Traditional Chinese (Big5).
    {161, 1253},  // Greek.
    {162, 1254},  // Turkish.
    {163, 1258},  // Vietnamese.
    {177, 1255},  // Hebrew.
    {178, 1256},  // Arabic.
    {186, 1257},  // Baltic.
    {204, 1251},  // Russian.
    {222, 874},   // Thai.
    {238, 1250},  // Central European.
    {255, 866},   // OEM: the DOS code page of a Cyrillic system.
    {TFontText::SymbolCharset, TCodePage::SymbolNumber},
}};

// Symbol fonts other than Symbol itself, whose glyphs have no Unicode characters of their own.
constexpr std::array<const char*, 7> OtherSymbolFaces = {
    "wingdings", "wingdings 2", "wingdings 3", "webdings", "marlett", "mt extra", "zapfdingbats",
};

// Added to a byte to form its character, so byte 0x41 becomes U+F041.
constexpr char16_t SymbolRange = 0xF000;

}  // namespace

const TCodePage& TFontText::CodePage(uint8_t charset) {
    const auto found =
        std::find_if(CharsetCodePages.begin(), CharsetCodePages.end(),
                     [charset](const auto& entry) { return entry.first == charset; });
    const TCodePage* page =
        found == CharsetCodePages.end() ? nullptr : TCodePage::Find(found->second);
    // A character set missing from the table and one whose code page isn't found both end here, so
    // the caller gets a valid reference in either case.
    return page != nullptr ? *page : TCodePage::Windows1251();
}

TFontText::Symbols TFontText::SymbolsOf(const TGdiFont& font) {
    const QString face = font.Face.trimmed().toLower();
    if (face == QLatin1String("symbol")) {
        return Symbols::SymbolFont;
    }
    // The face is tested before the character set, so Wingdings with the symbol character set
    // counts as another symbol font and isn't read as Symbol.
    const bool otherFace = std::any_of(OtherSymbolFaces.begin(), OtherSymbolFaces.end(),
                                       [&face](const char* f) { return face == QLatin1String(f); });
    if (otherFace) {
        return Symbols::OtherFont;
    }
    return font.Charset == SymbolCharset ? Symbols::SymbolFont : Symbols::None;
}

bool TFontText::DrawsSymbols(const TGdiFont& font) {
    return SymbolsOf(font) == Symbols::SymbolFont;
}

QChar TFontText::SymbolGlyph(Symbols symbols, unsigned char byte) {
    if (symbols == Symbols::SymbolFont) {
        return QChar(CodePage(SymbolCharset).Unit(byte));
    }
    // Control bytes keep their own codes, so the symbol range starts at U+F020.
    return byte < 0x20 ? QChar(byte) : QChar(static_cast<char16_t>(SymbolRange + byte));
}

QString TFontText::Decode(const char* bytes, size_t count, const TGdiFont& font,
                          std::vector<double>* advances) {
    while (count > 0 && bytes[count - 1] == '\0') {
        --count;
    }
    const std::string_view text(bytes, count);
    const Symbols symbols = SymbolsOf(font);
    if (symbols == Symbols::None) {
        QString result;
        std::vector<uint32_t> starts;
        CodePage(font.Charset).Decode(text, result, advances ? &starts : nullptr);
        if (advances != nullptr && !advances->empty()) {
            // A character of two bytes moves on by the advances of both.
            std::vector<double> folded(starts.size(), 0);
            for (size_t i = 0; i < starts.size(); ++i) {
                const size_t end = i + 1 < starts.size() ? starts[i + 1] : advances->size();
                for (size_t b = starts[i]; b < end && b < advances->size(); ++b) {
                    folded[i] += (*advances)[b];
                }
            }
            *advances = std::move(folded);
        }
        return result;
    }
    QString result;
    result.reserve(static_cast<qsizetype>(count));
    for (const char c : text) {
        result.append(SymbolGlyph(symbols, static_cast<unsigned char>(c)));
    }
    return result;
}

QString TFontText::FromUnicode(const QString& text, const TGdiFont& font) {
    const Symbols symbols = SymbolsOf(font);
    if (symbols == Symbols::None) {
        return text;
    }
    QString result = text;
    for (QChar& c : result) {
        const char16_t unit = c.unicode();
        // U+0041 and U+F041 both stand for byte 0x41 and give the same glyph. Characters outside
        // the two ranges stay as they are.
        if (unit >= 0x20 && unit <= 0xFF) {
            c = SymbolGlyph(symbols, static_cast<unsigned char>(unit));
        } else if (unit >= SymbolRange + 0x20 && unit <= SymbolRange + 0xFF) {
            c = SymbolGlyph(symbols, static_cast<unsigned char>(unit - SymbolRange));
        }
    }
    return result;
}
