#pragma once

#include <QString>

#include <array>
#include <span>
#include <string_view>

/// A single-byte code page: the UTF-16 unit that each of its 256 bytes stands for. Every table is
/// literal (platform/CodePageTables.h), so no code page depends on the converters that a Qt build
/// happens to carry, and none can be missing at run time. This is the one decoder of single-byte
/// text in the program: the store's Windows-1251 texts and the text of metafiles go through it.
class TCodePage {
public:
    /// The number under which Windows keeps the encoding of symbol fonts; its table here is the
    /// Symbol font's, each byte as the Unicode character of its glyph.
    static constexpr int SymbolNumber = 42;

    /// The code page of the store files.
    static const TCodePage& Windows1251();
    /// The code page of the given Windows number: 1250 to 1258, 874, 866, 10007 (Mac Cyrillic)
    /// or SymbolNumber. Null for any other number.
    static const TCodePage* Find(int number);

    /// A code page numbered number whose bytes stand for units: 256 of them, or 128 for the bytes
    /// from 0x80 on above an ASCII lower half.
    TCodePage(int number, std::span<const char16_t> units);

    int Number() const { return number_; }
    char16_t Unit(unsigned char byte) const { return units_[byte]; }
    /// Decodes bytes into into, reusing its memory.
    void Decode(std::string_view bytes, QString& into) const;
    QString Decode(std::string_view bytes) const;

private:
    int number_;
    std::array<char16_t, 256> units_{};
};
