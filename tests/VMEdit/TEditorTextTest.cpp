// The way between the store's Windows-1251 texts with CR LF and the editor's Unicode text.

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "VMEdit/TEditorText.h"

namespace {

// One text in both forms: what the editor holds and the bytes the store must get for it. Replaced
// tells whether a character had to become a question mark.
struct TTextCase {
    const char* Name;
    QString Editor;
    std::string Store;
    bool Replaced;
};

// googletest finds this through the argument's type and prints a failing case by its name instead
// of its raw bytes.
void PrintTo(const TTextCase& c, std::ostream* os) {
    *os << c.Name;
}

class TEditorTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(TEditorTextTest, GoesToTheStoresBytes) {
    // Starts as the opposite of what is expected, so a ToStore that leaves the flag alone fails
    // even where false is right.
    bool replaced = !GetParam().Replaced;
    EXPECT_EQ(TEditorText::ToStore(GetParam().Editor, &replaced), GetParam().Store);
    EXPECT_EQ(replaced, GetParam().Replaced);
}

const TTextCase Cases[] = {
    {"LineBreaksBecomeCrLf", QStringLiteral("a\nb\n"), "a\r\nb\r\n", false},
    {"ParagraphAndLineSeparatorsToo", QString::fromUtf16(u"a\u2029b\u2028c"), "a\r\nb\r\nc", false},
    {"CyrillicAndTheSignsOfTheCodePage", QString::fromUtf8("Ёж № €\u00a0"),
     "\xa8\xe6 \xb9 \x88\xa0", false},
    {"ACharacterOutsideTheCodePageIsAQuestionMark", QString::fromUtf8("a中b"), "a?b", true},
    {"OneCharacterBeyondTheFirstPlaneIsOneQuestionMark", QString::fromUtf8("x😀y"), "x?y", true},
};

INSTANTIATE_TEST_SUITE_P(Texts, TEditorTextTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TEditorTextRoundTripTest, EveryByteButALoneLineEndComesBackFromTheEditor) {
    std::string bytes;
    // ToStore writes each line break as CR LF, so a lone CR or LF is left out; the pair is added
    // once after the loop.
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n') {
            bytes += static_cast<char>(byte);
        }
    }
    bytes += "\r\nend";
    EXPECT_EQ(TEditorText::ToStore(TEditorText::ToEditor(bytes)), bytes);
}

}  // namespace
