#include "toolkit/AnsiText.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

// Store texts are Windows-1251 bytes; the screen must show their Cyrillic letters, and CR LF line
// ends as single line breaks.
TEST(AnsiTextTest, DecodesWindows1251AndPlainLineBreaks) {
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"\xD3\xE4\xE0\xEB\xE5\xED\xED\xFB\xE5", "Удаленные"},
        {"\xA8\xB8 \xB9", "Ёё №"},
        {"abc\r\ndef", "abc\ndef"},
        {"a\rb\nc", "a\rb\nc"},
        {"\r\r\n\r\n\n\r", "\r\n\n\n\r"},
        {"\r\n", "\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToQString(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
    }
    // A zero byte is a character like any other, not the end of the text.
    EXPECT_EQ(AnsiToQString(std::string("a\0b", 3)), QStringView(u"a\0b", 3).toString());
}

// Every byte of the code page reaches the screen as Qt's own Windows-1251 decoder reads it,
// the one byte the code page leaves out included.
TEST(AnsiTextTest, EveryByteDecodesAsTheCodePageSays) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    QStringDecoder decoder("windows-1251");
    const QString expected = decoder.decode(QByteArrayView(bytes.data(), 256));
    ASSERT_EQ(expected.size(), 256);
    EXPECT_EQ(AnsiToQString(bytes), expected);
}
