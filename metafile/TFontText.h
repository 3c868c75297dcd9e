#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "metafile/TGdiFont.h"

// The player links platform privately, so its headers name the code page without including it.
class TCodePage;

/// Turns the text of text-out records into the characters that the font they are drawn with
/// shows, as on the desktop the formats come from: single bytes are read in the code page of the
/// font's character set, and the characters of a symbol font stand for its glyphs.
///
/// The program was made for Windows with the Windows-1251 code page, so the default character
/// set reads as Windows-1251 and the OEM one as the DOS Cyrillic code page 866. The East Asian
/// character sets read in their double-byte code pages, a character of two bytes taking the
/// advances of both. The Symbol font's characters become the Unicode characters its glyphs
/// show, so that any font with Greek and mathematical signs draws them; the characters of other
/// symbol fonts (Wingdings and the like) go to the symbol range U+F020 to U+F0FF, which only
/// those fonts themselves draw.
class TFontText {
public:
    static constexpr uint8_t AnsiCharset = 0, DefaultCharset = 1, SymbolCharset = 2;

    /// The code page of text in a font of the given character set.
    static const TCodePage& CodePage(uint8_t charset);
    /// Whether the font draws the Symbol font's glyphs: its face is Symbol, or it asks for the
    /// symbol character set without naming another symbol font.
    static bool DrawsSymbols(const TGdiFont& font);

    /// The text of count bytes drawn in font; trailing NUL bytes, which writers add as padding,
    /// are dropped. advances, where given with one for each byte, become one for each unit of
    /// the text.
    static QString Decode(const char* bytes, size_t count, const TGdiFont& font,
                          std::vector<double>* advances = nullptr);
    /// Unicode text drawn in font. In a symbol font the characters from U+0020 to U+00FF and
    /// those of the symbol range stand for its glyphs by their byte.
    static QString FromUnicode(const QString& text, const TGdiFont& font);

private:
    enum class Symbols { None, SymbolFont, OtherFont };
    static Symbols SymbolsOf(const TGdiFont& font);
    static QChar SymbolGlyph(Symbols symbols, unsigned char byte);
};
