#include "platform/TCodePage.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include <set>

namespace {

std::string EveryByte() {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// Every byte of the store's code page, against the characters written out here by hand: ASCII
// below 0x80 and the Cyrillic half above it, with U+0098 for the byte the code page leaves out.
TEST(TCodePageTest, Windows1251DecodesEveryByteToItsCharacter) {
    const std::u16string upper = std::u16string(u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏ") + u"ђ‘’“”•–—" + u'\x98' +
                                 u"™љ›њќћџ" + u"\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї" + u"°±Ііґµ¶·ё№є»јЅѕї" +
                                 u"АБВГДЕЖЗИЙКЛМНОП" + u"РСТУФХЦЧШЩЪЫЬЭЮЯ" + u"абвгдежзийклмноп" +
                                 u"рстуфхцчшщъыьэюя";
    ASSERT_EQ(upper.size(), 128u);
    const QString text = TCodePage::Windows1251().Decode(EveryByte());
    ASSERT_EQ(text.size(), 256);
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t expected =
            byte < 128 ? static_cast<char16_t>(byte) : upper[static_cast<size_t>(byte - 128)];
        EXPECT_EQ(text.at(byte).unicode(), expected) << "byte " << byte;
    }
}

// The literal tables agree with Qt's converters, byte for byte, where the Qt build has the
// converter. ICU's DOS Cyrillic page moves three control codes about, which Windows does not.
TEST(TCodePageTest, EveryCodePageAgreesWithQtsConverter) {
    const struct {
        int number;
        const char* qtName;
        std::set<int> differing;
    } pages[] = {
        {1250, "windows-1250", {}},          {1251, "windows-1251", {}},
        {1252, "windows-1252", {}},          {1253, "windows-1253", {}},
        {1254, "windows-1254", {}},          {1255, "windows-1255", {}},
        {1256, "windows-1256", {}},          {1257, "windows-1257", {}},
        {1258, "windows-1258", {}},          {874, "windows-874", {}},
        {866, "IBM866", {0x1A, 0x1C, 0x7F}}, {10007, "x-mac-cyrillic", {}},
    };
    for (const auto& page : pages) {
        const TCodePage* codePage = TCodePage::Find(page.number);
        ASSERT_NE(codePage, nullptr) << page.number;
        EXPECT_EQ(codePage->Number(), page.number);
        for (int byte = 0; byte < 256; ++byte) {
            QStringDecoder decoder(page.qtName);
            if (!decoder.isValid()) {
                break;
            }
            const char c = static_cast<char>(byte);
            const QString unit = decoder.decode(QByteArrayView(&c, 1));
            ASSERT_EQ(unit.size(), 1) << page.number << " byte " << byte;
            if (page.differing.count(byte) == 0) {
                EXPECT_EQ(codePage->Unit(static_cast<unsigned char>(byte)), unit.at(0).unicode())
                    << page.number << " byte " << byte;
            }
        }
    }
}

// The Symbol font's bytes stand for the characters its glyphs show, in both halves.
TEST(TCodePageTest, SymbolBytesAreTheCharactersOfTheSymbolFont) {
    const TCodePage* symbol = TCodePage::Find(TCodePage::SymbolNumber);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->Decode("abgd = p/2"), QString::fromUtf8("αβγδ = π/2"));
    EXPECT_EQ(symbol->Decode("WSF\"$"), QString::fromUtf8("ΩΣΦ∀∃"));
    EXPECT_EQ(symbol->Decode("\xb4\xb9\xe5\xf2\xa5"), QString::fromUtf8("×≠∑∫∞"));
}

TEST(TCodePageTest, UnknownNumbersHaveNoCodePage) {
    for (const int number : {0, 1, 437, 932, 1200, 65001}) {
        EXPECT_EQ(TCodePage::Find(number), nullptr) << number;
    }
}

}  // namespace
