/*
 * Feeds whole files as byte strings to TTextFileDecoder::Decode and checks the encoding it finds,
 * the text it returns and the problems it lists. The expected text is in Windows-1251 with CR LF
 * breaks whatever the input was, and a "?" stands where a character could not be kept. Input
 * judged binary gives no text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TTextFileDecoder.h"

namespace {

using TEncoding = TTextFileDecoder::TEncoding;
using TKind = TTextFileDecoder::TProblem::TKind;

// Line and Column count from 1, and columns count characters, not bytes: in "ко中" the third
// character is at column 3, though four bytes of UTF-8 precede it. Code is the code point for
// NotInCodePage; for NoCharacter it is the stray byte, such as 0xFF, or 0xFFFD.
struct TExpectedProblem {
    TKind Kind;
    char32_t Code;
    std::size_t Line;
    std::size_t Column;
};

struct TCase {
    const char* What;
    std::string Bytes;
    TEncoding Encoding;
    std::string Text;
    std::vector<TExpectedProblem> Problems;
};

TEST(TTextFileDecoderTest, FindsTheEncodingAndNamesWhatCannotBeKept) {
    using std::string_literals::operator""s;
    // Literals holding zero bytes need the s suffix, since a string made from a plain literal ends
    // at its first zero. In "ко中 x中 😀" the second "中" at column 6 adds a "?" but no problem, so
    // the next one listed is the emoji at column 8.
    const TCase cases[] = {
        {"ASCII, the last line break dropped",
         "plain\nline\n",
         TEncoding::Ascii,
         "plain\r\nline",
         {}},
        {"every kind of line break",
         "a\r\nb\rc\n\nd",
         TEncoding::Ascii,
         "a\r\nb\r\nc\r\n\r\nd",
         {}},
        {"an empty file", "", TEncoding::Ascii, "", {}},
        {"UTF-8 Russian",
         "Привет\nмир\n",
         TEncoding::Utf8,
         "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xEC\xE8\xF0",
         {}},
        {"UTF-8 with its byte order mark", "\xEF\xBB\xBFok", TEncoding::Utf8, "ok", {}},
        {"Windows-1251, not valid UTF-8",
         "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xB8\xEB\xEA\xE0",
         TEncoding::Windows1251,
         "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\xB8\xEB\xEA\xE0",
         {}},
        {"a character the code page lacks, named once at its first place, a \"?\" at each",
         "ab\nко中 x中 😀",
         TEncoding::Utf8,
         "ab\r\n\xEA\xEE? x? ?",
         {{TKind::NotInCodePage, 0x4E2D, 2, 3}, {TKind::NotInCodePage, 0x1F600, 2, 8}}},
        {"a letter and its accent written apart become one letter",
         "и\xCC\x86 е\xCC\x88",
         TEncoding::Utf8,
         "\xE9 \xB8",
         {}},
        {"UTF-8 with a damaged byte is still UTF-8",
         "Привет \xFF",
         TEncoding::Utf8,
         "\xCF\xF0\xE8\xE2\xE5\xF2 ?",
         {{TKind::NoCharacter, 0xFF, 1, 8}}},
        {"UTF-16, little end first", "\xFF\xFE\x16\x04\n\0a\0"s, TEncoding::Utf16, "\xC6\r\na", {}},
        {"UTF-16, big end first, with a lone surrogate",
         "\xFE\xFF\xD8\x00\x00\x41"s,
         TEncoding::Utf16,
         "?A",
         {{TKind::NoCharacter, 0xFFFD, 1, 1}}},
        {"UTF-16 cut in a unit",
         "\xFF\xFE\x41\x00\x42"s,
         TEncoding::Utf16,
         "A?",
         {{TKind::NoCharacter, 0x42, 1, 2}}},
        {"every byte of Windows-1251 is kept",
         "\xCF\x98\n\x01\xFF",
         TEncoding::Windows1251,
         "\xCF\x98\r\n\x01\xFF",
         {}},
        {"the replacement character is no character",
         "a\n\xEF\xBF\xBD-",
         TEncoding::Utf8,
         "a\r\n?-",
         {{TKind::NoCharacter, 0xFFFD, 2, 1}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TTextFileDecoder::TResult result = TTextFileDecoder::Decode(c.Bytes);
        EXPECT_FALSE(result.Binary);
        EXPECT_EQ(result.Encoding, c.Encoding);
        EXPECT_EQ(result.Text, c.Text);
        // The sizes must match before the loop indexes both lists; a mismatch ends the test here,
        // and later cases do not run.
        ASSERT_EQ(result.Problems.size(), c.Problems.size());
        for (std::size_t i = 0; i < c.Problems.size(); ++i) {
            EXPECT_EQ(result.Problems[i].Kind, c.Problems[i].Kind) << i;
            EXPECT_EQ(result.Problems[i].Code, c.Problems[i].Code) << i;
            EXPECT_EQ(result.Problems[i].Line, c.Problems[i].Line) << i;
            EXPECT_EQ(result.Problems[i].Column, c.Problems[i].Column) << i;
        }
    }
}

TEST(TTextFileDecoderTest, AFileWithAZeroByteIsNoText) {
    using std::string_literals::operator""s;
    // A UTF-8 byte order mark does not excuse a zero byte, while the UTF-16 cases above hold zeros
    // and still count as text.
    for (const std::string& bytes : {"abc\0def"s, "\xEF\xBB\xBF\0"s, "\x89PNG\r\n\x1a\n\0\0"s}) {
        const TTextFileDecoder::TResult result = TTextFileDecoder::Decode(bytes);
        EXPECT_TRUE(result.Binary);
        EXPECT_TRUE(result.Text.empty());
    }
}

TEST(TTextFileDecoderTest, ACharacterOutsideTheCodePageKeepsItsUtf8ForTheMessage) {
    const TTextFileDecoder::TResult result = TTextFileDecoder::Decode("x€y中");
    // The euro sign has a place in the code page, byte 0x88, so only "中" is reported.
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_EQ(result.Problems[0].Character, "中");
    EXPECT_EQ(result.Text, "x\x88y?");
}

}  // namespace
