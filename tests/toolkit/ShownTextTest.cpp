#include "toolkit/ShownText.h"

#include <gtest/gtest.h>
#include <QFontMetrics>

#include <string>

#include "platform/Windows1251.h"
#include "toolkit/TFont.h"

namespace {

const QChar Box(ControlCharacterBox);

TEST(ShownTextTest, ControlCharactersBecomeTheBoxAndNothingElseChanges) {
    const std::pair<QString, QString> cases[] = {
        {QString::fromUtf16(u"a\u0000b", 3), QString("a") + Box + "b"},
        {QString::fromUtf16(u"\t\n\r\u001F"), QString(4, Box)},
        {QString::fromUtf16(u"\u007F\u0098\u009F"), QString(3, Box)},
        {QString::fromUtf8("Ёжик № 5 … «ъ» \u00A0\u00AD"),
         QString::fromUtf8("Ёжик № 5 … «ъ» \u00A0\u00AD")},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(ShownText(text), shown) << text.toStdString();
    }
}

// However many characters a text is cut to, a run of the narrowest character of the code page
// that long still fills the width: the cut never takes off anything that could be seen. For
// the program's fonts in every style and several sizes.
TEST(ShownTextTest, AnyTextCutToItsVisibleLengthStillFillsTheWidth) {
    const QString names[] = {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                             QStringLiteral("Courier New")};
    const TFontStyles styles[] = {{}, {fsBold}, {fsItalic}, {fsBold, fsItalic}};
    for (const QString& name : names) {
        for (const TFontStyles style : styles) {
            for (const int height : {6, 11, 16, 40}) {
                const QFont font = TFont(name, height, style).ToQFont();
                const QFontMetrics metrics(font);
                for (const int width : {1, 17, 250, 1920}) {
                    const qsizetype length = VisibleLength(font, width);
                    for (int byte = 0x20; byte <= 0xFF; ++byte) {
                        const QChar c(Windows1251Unit(static_cast<unsigned char>(byte)));
                        if (byte == 0xAD || c.category() == QChar::Other_Control) {
                            continue;  // the soft hyphen is drawn with no width at all
                        }
                        ASSERT_GE(metrics.horizontalAdvance(QString(length, c)), width)
                            << name.toStdString() << " " << height << ", byte " << byte;
                    }
                    EXPECT_GE(metrics.horizontalAdvance(QString(length, Box)), width);
                    // And it stays a matter of the width: a few characters a pixel at most.
                    EXPECT_LE(length, 2 * width + 2);
                }
            }
        }
    }
    EXPECT_EQ(VisibleLength(TFont().ToQFont(), 0), 0);
}

TEST(ShownTextTest, AnAccessibleTextIsCutWithAnEllipsis) {
    EXPECT_EQ(AccessibleAnsiText(std::string_view("\xC0\x00z", 3)),
              QString::fromUtf8("А") + Box + "z");
    const std::string exact(MaxAccessibleLength, 'x');
    EXPECT_EQ(AccessibleAnsiText(exact), QString::fromStdString(exact));
    EXPECT_EQ(AccessibleAnsiText(exact + "y"), QString::fromStdString(exact) + QChar(u'\u2026'));
}

}  // namespace
