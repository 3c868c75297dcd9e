#include <gtest/gtest.h>

#include "metafile/Metafile.h"
#include "metafile/TFontMapper.h"
#include "metafile/TFontText.h"
#include "tests/metafile/EmfRecords.h"
#include "tests/metafile/MetafileTestSupport.h"
#include "tests/metafile/TEmfBuilder.h"
#include "tests/metafile/TWmfBuilder.h"
#include "tests/metafile/WmfRecords.h"

namespace {

TGdiFont Font(uint8_t charset, const char* face = "Arial") {
    TGdiFont font;
    font.Charset = charset;
    font.Face = QString::fromLatin1(face);
    return font;
}

QString Decode(const std::string& bytes, const TGdiFont& font) {
    return TFontText::Decode(bytes.data(), bytes.size(), font);
}

// The character set of the font decides the code page of its text, the East Asian ones their
// double-byte code pages; the default one and any the program has no table for read as the
// system's Windows-1251.
TEST(TFontTextTest, BytesReadInTheCodePageOfTheFontsCharacterSet) {
    const struct {
        uint8_t Charset;
        std::string Bytes;
        const char* Text;
    } cases[] = {
        {0,
         "\xc7"
         "a va? \xdc"
         "ber na\xefve caf\xe9",
         "Ça va? Über naïve café"},
        {1,
         "\xc7"
         "a va? \xdc"
         "ber na\xefve caf\xe9",
         "Зa va? Ьber naпve cafй"},
        {204, "\xcf\xe0\xef\xea\xe0", "Папка"},
        {238, "\xa3\xf3\x64\x9f", "Łódź"},
        {161, "\xca\xe1\xeb\xe7\xec\xdd\xf1\xe1", "Καλημέρα"},
        {162, "ya\xf0\xfdz \xfeof\xf6r", "yağız şoför"},
        {186, "\xc0\xfeuolas", "Ąžuolas"},
        {255, "\x8f\xa0\xaf\xaa\xa0", "Папка"},
        {77, "\x8f\xe0\xef\xea\xe0", "Папка"},
        {128, "\x93\x8c\x8b\x9e", "東京"},
        {129, "\xbc\xad\xbf\xef", "서울"},
        {130, "\x88\x61", "가"},
        {134, "\xb6\xab\xbe\xa9", "东京"},
        {136, "\xaa\x46\xa8\xca", "東京"},
        {99, "\xcf\xe0\xef\xea\xe0", "Папка"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.Bytes, Font(c.Charset)), QString::fromUtf8(c.Text)) << int(c.Charset);
    }
}

// Text records give one advance for each byte; a character of two bytes moves on by both.
TEST(TFontTextTest, ACharacterOfTwoBytesTakesTheAdvancesOfBoth) {
    const struct {
        uint8_t Charset;
        std::string Bytes;
        std::vector<double> Advances;
        const char* Text;
        std::vector<double> Folded;
    } cases[] = {
        {134, "A\xb6\xab\xbe\xa9", {10, 20, 30, 40, 50}, "A东京", {10, 50, 90}},
        {128, "\x93\x8c!", {7, 8, 9}, "東!", {15, 9}},
        {204, "\xcf\xe0", {7, 8}, "Па", {7, 8}},
    };
    for (const auto& c : cases) {
        std::vector<double> advances = c.Advances;
        EXPECT_EQ(TFontText::Decode(c.Bytes.data(), c.Bytes.size(), Font(c.Charset), &advances),
                  QString::fromUtf8(c.Text));
        EXPECT_EQ(advances, c.Folded) << c.Text;
    }
}

// The Symbol font's bytes are the characters its glyphs show, whatever character set the writer
// gave it, and so are those of any font that asks for the symbol character set; other symbol
// fonts keep their glyphs in the symbol range. Unicode text takes the same way.
TEST(TFontTextTest, SymbolFontsDrawTheirGlyphs) {
    const struct {
        const char* Name;
        TGdiFont Font;
        std::string Bytes;
        QString Text;
    } cases[] = {
        {"Symbol, default set", Font(1, "Symbol"), "abg = p", QString::fromUtf8("αβγ = π")},
        {"symbol set", Font(2, "Arial"), "\xb4\xa5", QString::fromUtf8("×∞")},
        {"Wingdings", Font(2, "Wingdings"), "J", QString(QChar(0xF04A))},
        {"plain font", Font(0, "Arial"), "abg", QStringLiteral("abg")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.Bytes, c.Font), c.Text) << c.Name;
    }
    EXPECT_EQ(TFontText::FromUnicode(QString::fromUtf8("ab\uf067 \u03c0"), Font(1, "Symbol")),
              QString::fromUtf8("αβγ π"));
    EXPECT_EQ(TFontText::FromUnicode(QStringLiteral("abg"), Font(0, "Arial")),
              QStringLiteral("abg"));
}

// A picture of text in 40-pixel Arial at (10, 10): bytes through a WMF text record in a font of
// the character set given, or Unicode through an EMF one.
QImage WmfText(uint8_t charset, const char* face, const std::string& bytes) {
    TWmfBuilder wmf;
    wmf.Placeable(0, 0, 300, 60, 96);
    wmf.Record(Wmf::CreateFontIndirect, WmfFontRecord(-40, charset, face));
    wmf.Words(Wmf::SelectObject, {0}).Words(Wmf::SetBkMode, {1});
    TRecordBytes text;
    text.U16(static_cast<uint16_t>(bytes.size())).Raw(QByteArray::fromStdString(bytes)).Align(2);
    wmf.Record(Wmf::TextOut, text.I16(10).I16(10));
    return Metafile::RenderWmf(wmf.Bytes());
}

QImage EmfText(const char* face, const QString& text) {
    TEmfBuilder emf(300, 60);
    emf.Record(Emf::ExtCreateFontIndirectW, EmfFontRecord(1, -40, 0, face));
    emf.Record(Emf::SelectObject, TRecordBytes().U32(1))
        .Record(Emf::SetBkMode, TRecordBytes().U32(1));
    return Metafile::RenderEmf(emf.Record(Emf::ExtTextOutW, EmfTextW(10, 10, text)).Bytes());
}

// The players decode text records by the font that is selected when they are drawn: the bytes
// give the same pixels as their characters written as Unicode.
TEST(TFontTextTest, TextRecordsDrawTheCharactersOfTheSelectedFontsCodePage) {
    const struct {
        uint8_t Charset;
        const char* Face;
        std::string Bytes;
        const char* UnicodeFace;
        const char* Text;
    } cases[] = {
        {0, "Arial",
         "\xc7"
         "a va? \xdc"
         "ber",
         "Arial", "Ça va? Über"},
        {238, "Arial", "\xa3\xf3\x64\x9f", "Arial", "Łódź"},
        {2, "Symbol", "abgd", "Times New Roman", "αβγδ"},
    };
    for (const auto& c : cases) {
        const QImage bytes = WmfText(c.Charset, c.Face, c.Bytes);
        const QImage unicode = EmfText(c.UnicodeFace, QString::fromUtf8(c.Text));
        EXPECT_GT(DarkPixels(unicode, unicode.rect()), 100) << c.Text;
        EXPECT_TRUE(bytes == unicode) << c.Text;
    }
}

// PostScript converters name fonts by their PostScript names, the family before the hyphen.
TEST(TFontMapperTest, PostScriptNamesMapByTheirFamily) {
    const std::pair<const char*, const char*> cases[] = {
        {"Times-Roman", "Liberation Serif"}, {"Helvetica-BoldOblique", "Liberation Sans"},
        {"Courier-Bold", "Liberation Mono"}, {"Times New Roman", "Liberation Serif"},
        {"Gill-Sans", "Gill-Sans"},
    };
    for (const auto& [face, family] : cases) {
        EXPECT_EQ(TFontMapper::Families(QString::fromLatin1(face)).value(0),
                  QString::fromLatin1(family))
            << face;
    }
}

}  // namespace
