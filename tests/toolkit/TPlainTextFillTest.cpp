#include "toolkit/TPlainTextFill.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

#include <string>

#include "toolkit/AnsiText.h"

namespace {

// Lines of differing lengths, so that pieces end at every kind of place.
QString Lines(qsizetype length) {
    QString text;
    for (int i = 0; text.size() < length; ++i) {
        text += QString(i % 97, QLatin1Char('a' + i % 26)) + QStringLiteral(" %1\n").arg(i);
    }
    return text;
}

// A text larger than a piece arrives a piece at a time: each a run of whole lines, with the
// event loop turning in between, and in the end the whole text, unmodified and with nothing to
// undo, as when it is set at once.
TEST(TPlainTextFillTest, ALongTextArrivesInWholeLinesBetweenTurnsOfTheEventLoop) {
    QPlainTextEdit editor;
    TPlainTextFill fill(&editor);
    const QString text = Lines(5 * TPlainTextFill::PieceLength);
    fill.Start(text);
    ASSERT_FALSE(fill.Done());
    qsizetype shown = editor.toPlainText().size();
    EXPECT_GE(shown, TPlainTextFill::PieceLength);
    EXPECT_LT(shown, text.size());
    int pieces = 1;
    while (!fill.Done()) {
        // What the editor holds is always the text up to the end of a line.
        const QString held = editor.toPlainText();
        ASSERT_TRUE(text.startsWith(held)) << pieces;
        ASSERT_EQ(text.at(held.size() - 1), QLatin1Char('\n')) << pieces;
        QCoreApplication::processEvents();
        ASSERT_GT(editor.toPlainText().size(), shown) << "no piece in a turn of the loop";
        shown = editor.toPlainText().size();
        ++pieces;
    }
    EXPECT_GE(pieces, 5);
    EXPECT_TRUE(editor.toPlainText() == text);
    EXPECT_FALSE(editor.document()->isModified());
    EXPECT_FALSE(editor.document()->isUndoAvailable());
    EXPECT_TRUE(editor.document()->isUndoRedoEnabled());
}

// A second text replaces the first at once, also while the first is still coming in, and
// nothing of the first follows.
TEST(TPlainTextFillTest, ANewTextReplacesAFillUnderWay) {
    QPlainTextEdit editor;
    TPlainTextFill fill(&editor);
    fill.Start(Lines(3 * TPlainTextFill::PieceLength));
    fill.Start(QStringLiteral("short"));
    EXPECT_TRUE(fill.Done());
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.toPlainText(), "short");

    const QString text = Lines(2 * TPlainTextFill::PieceLength);
    fill.Start(text);
    fill.Finish();
    EXPECT_TRUE(editor.toPlainText() == text);
}

// Windows-1251 bytes with CR LF line ends are decoded a piece at a time and give the text that
// decoding them at once gives; an overlong word in a later piece makes the text wrap anywhere
// from then on.
TEST(TPlainTextFillTest, BytesOfTheCodePageAreDecodedAPieceAtATime) {
    std::string bytes;
    for (int i = 0; bytes.size() < std::size_t{3} * TPlainTextFill::PieceLength; ++i) {
        bytes += "\xC7\xE0\xEF\xE8\xF1\xFC " + std::to_string(i) + "\r\n";
    }
    bytes += std::string(TPlainTextFill::LongestWord + 1, 'x') + "\r\n\xB8";
    QPlainTextEdit editor;
    TPlainTextFill fill(&editor);
    fill.StartAnsi(bytes);
    EXPECT_FALSE(fill.Done());
    EXPECT_EQ(editor.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fill.Done(); }));
    EXPECT_TRUE(editor.toPlainText() == AnsiToQString(bytes));
    EXPECT_TRUE(editor.toPlainText().startsWith(QString::fromUtf8("Запись 0\nЗапись 1\n")));
    EXPECT_EQ(editor.wordWrapMode(), QTextOption::WrapAnywhere);
}

// A run of letters longer than any word wraps anywhere; Qt's wrapping at word boundaries looks
// along the whole run again for every line (a minute for a mebibyte).
TEST(TPlainTextFillTest, AnOverlongWordWrapsAnywhereAndOrdinaryTextAtTheSpaces) {
    const std::pair<QString, QTextOption::WrapMode> cases[] = {
        {Lines(10'000), QTextOption::WrapAtWordBoundaryOrAnywhere},
        {QString(TPlainTextFill::LongestWord, QLatin1Char('x')) + " y",
         QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a " + QString(TPlainTextFill::LongestWord + 1, QLatin1Char('x')),
         QTextOption::WrapAnywhere},
        {QString(TPlainTextFill::LongestWord + 1, QChar(0)), QTextOption::WrapAnywhere},
    };
    QPlainTextEdit editor;
    TPlainTextFill fill(&editor);
    for (const auto& [text, mode] : cases) {
        fill.Start(text);
        fill.Finish();
        EXPECT_EQ(editor.wordWrapMode(), mode) << text.left(20).toStdString();
    }
}

}  // namespace
