#include "platform/TCodePage.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include <set>
#include <string>
#include <vector>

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
    for (const int number : {0, 1, 437, 1200, 65001}) {
        EXPECT_EQ(TCodePage::Find(number), nullptr) << number;
    }
}

// The double-byte code pages of the East Asian character sets, against Qt's converters (ICU on
// Debian), for every pair of a lead byte and a trail byte that Qt's converter reads as one
// character.
TEST(TCodePageTest, DoubleByteCodePagesAgreeWithQtsConverterOnEveryPair) {
    const struct {
        int Number;
        const char* QtName;
    } pages[] = {
        {932, "windows-932"}, {936, "windows-936"}, {949, "windows-949"}, {950, "windows-950"}};
    for (const auto& page : pages) {
        const TCodePage* codePage = TCodePage::Find(page.Number);
        ASSERT_NE(codePage, nullptr) << page.Number;
        if (!QStringDecoder(page.QtName).isValid()) {
            continue;
        }
        int pairs = 0;
        std::vector<std::string> differing;
        for (int lead = 0x80; lead < 256; ++lead) {
            for (int trail = 0x40; trail < 256; ++trail) {
                const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
                QStringDecoder decoder(page.QtName, QStringDecoder::Flag::Stateless);
                const QString theirs = decoder.decode(QByteArrayView(bytes.data(), 2));
                // The user-defined areas map to private-use characters in one converter and to
                // none in the other; no font draws them.
                if (theirs.size() != 1 || theirs.at(0) == QChar::ReplacementCharacter ||
                    theirs.at(0).category() == QChar::Other_PrivateUse ||
                    !codePage->IsLead(static_cast<unsigned char>(lead))) {
                    continue;
                }
                ++pairs;
                const QString ours = codePage->Decode(bytes);
                if (ours != theirs) {
                    differing.push_back(QString::asprintf("%02X%02X: U+%04X against U+%04X", lead,
                                                          trail, ours.at(0).unicode(),
                                                          theirs.at(0).unicode())
                                            .toStdString());
                }
            }
        }
        EXPECT_GT(pairs, 7000) << page.Number;
        EXPECT_TRUE(differing.empty())
            << page.Number << ": " << ::testing::PrintToString(differing);
    }
}

TEST(TCodePageTest, DoubleByteTextReadsPairsAndMarksBrokenOnes) {
    const struct {
        int Number;
        std::string Bytes;
        const char* Text;
        std::vector<uint32_t> Starts;
    } cases[] = {
        {932, "\x93\x8c\x8b\x9e", "東京", {0, 2}},
        {932, "A\xb1\x82\xa0", "Aｱあ", {0, 1, 2}},
        {936, "\xb6\xab\xbe\xa9 \x80", "东京 €", {0, 2, 4, 5}},
        {949, "\xbc\xad\xbf\xef", "서울", {0, 2}},
        {950, "\xaa\x46\xa8\xca", "東京", {0, 2}},
        {1361, "\x88\x61", "가", {0}},
        // A lead byte whose trail makes no character reads as U+FFFD and its trail on its own;
        // so does a lead byte that ends the text.
        {932, "\x81\x20x", "\xEF\xBF\xBD x", {0, 1, 2}},
        {936, "a\xb6", "a\xEF\xBF\xBD", {0, 1}},
    };
    for (const auto& c : cases) {
        const TCodePage* page = TCodePage::Find(c.Number);
        ASSERT_NE(page, nullptr) << c.Number;
        QString text;
        std::vector<uint32_t> starts;
        page->Decode(c.Bytes, text, &starts);
        EXPECT_EQ(text, QString::fromUtf8(c.Text)) << c.Number << " " << c.Text;
        EXPECT_EQ(starts, c.Starts) << c.Number << " " << c.Text;
    }
}

}  // namespace
