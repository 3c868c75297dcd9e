#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace DoubleByteTables {
struct TTable;
}

/// A code page: the UTF-16 unit that each of its bytes stands for, and in the double-byte code
/// pages of East Asia, each pair of a lead byte and a trail byte. The single-byte tables are
/// literal (platform/CodePageTables.h) and the double-byte ones are made at build time from the
/// C library's converters (platform/DoubleByteTables.h), so no code page depends on the
/// converters that a Qt build happens to carry, and none can be missing at run time. This is the
/// one decoder of code-page text in the program: the store's Windows-1251 texts and the text of
/// metafiles go through it.
class TCodePage {
public:
    /// The number under which Windows keeps the encoding of symbol fonts; its table here is the
    /// Symbol font's, each byte as the Unicode character of its glyph.
    static constexpr int SymbolNumber = 42;

    /// The code page of the store files.
    static const TCodePage& Windows1251();
    /// The code page of the given Windows number: 1250 to 1258, 874, 866, 10007 (Mac Cyrillic),
    /// SymbolNumber, or the double-byte 932 (Japanese), 936 (Simplified Chinese), 949 and 1361
    /// (Korean) and 950 (Traditional Chinese). Null for any other number.
    static const TCodePage* Find(int number);

    /// A single-byte code page numbered number whose bytes stand for units: 256 of them, or 128
    /// for the bytes from 0x80 on above an ASCII lower half.
    TCodePage(int number, std::span<const char16_t> units);
    /// A double-byte code page.
    explicit TCodePage(const DoubleByteTables::TTable& table);

    int Number() const { return number_; }
    /// The unit of a byte on its own; U+FFFD for the lead byte of a pair.
    char16_t Unit(unsigned char byte) const { return units_[byte]; }
    /// Whether a byte begins a pair of two.
    bool IsLead(unsigned char byte) const { return leadRows_ != nullptr && leadRows_[byte] != 0; }
    /// Decodes bytes into into, reusing its memory. A lead byte whose trail makes no character,
    /// or that ends the bytes, stands for U+FFFD, and its trail is read on its own. starts, where
    /// given, gets the offset of the bytes that each unit of into comes from.
    void Decode(std::string_view bytes, QString& into,
                std::vector<uint32_t>* starts = nullptr) const;
    QString Decode(std::string_view bytes) const;

private:
    void DecodePairs(std::string_view bytes, QString& into, std::vector<uint32_t>* starts) const;

    int number_;
    std::array<char16_t, 256> units_{};
    const unsigned char* leadRows_ = nullptr;
    const char16_t (*pairs_)[256] = nullptr;
};
