/*
 * Runs pdftotext on a PDF file and turns its standard output into page texts or into words with
 * positions, which the printing tests compare with what they sent to the printer. Both readers
 * wait for the program without a time limit and report a failed run as a test failure. The page
 * check consumes the expected text piece by piece, so lost, repeated or reordered text shows up at
 * the page where it happens.
 */
#include "tests/VMPrint/PrintedPages.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString WithoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

}  // namespace

std::vector<QString> PdfPages(const std::string& file) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     QString::fromStdString(file), QStringLiteral("-")});
    // False also when the program could not be started, hence the hint at the package.
    EXPECT_TRUE(pdftotext.waitForFinished(-1)) << "pdftotext (poppler-utils) is needed";
    EXPECT_EQ(pdftotext.exitCode(), 0) << file;
    // Each page ends in a form feed.
    QStringList pages =
        QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::KeepEmptyParts);
    // The form feed after the last page leaves an empty piece: "A\fB\f" splits into "A", "B" and
    // "", which would count as a third page.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return {pages.begin(), pages.end()};
}

std::vector<TPrintedWord> PdfWords(const std::string& file) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QString::fromStdString(file), QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(-1)) << "pdftotext (poppler-utils) is needed";
    std::vector<TPrintedWord> words;
    int page = 0;
    // The groups are the left edge, the top edge and the word itself.
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n')) {
        // Words do not name their page, so it is counted from the page tags passed so far; the
        // first page is 1.
        if (line.trimmed().startsWith(QStringLiteral("<page "))) {
            ++page;
        }
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch()) {
            words.push_back({match.captured(3), page, match.captured(1).toDouble(),
                             match.captured(2).toDouble()});
        }
    }
    return words;
}

void ExpectPagesHold(const std::vector<QString>& pages, const QString& expected) {
    QString rest = WithoutBlanks(expected);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        QString page = WithoutBlanks(pages[i]);
        const QString number = QStringLiteral("%1/%2").arg(i + 1).arg(pages.size());
        // A failed ASSERT leaves this function only; the calling test runs on.
        ASSERT_TRUE(page.endsWith(number)) << page.right(40).toStdString();
        page.chop(number.size());
        ASSERT_FALSE(page.isEmpty());
        ASSERT_TRUE(rest.startsWith(page)) << "printed: " << page.left(80).toStdString()
                                           << "\nexpected: " << rest.left(80).toStdString();
        // With "abcd" expected, a first page "abc1/2" loses its number, matches "abc" and leaves
        // "d" for page 2.
        rest.remove(0, page.size());
    }
    // Catches text missing at the end, and also an empty list of pages when text was expected.
    EXPECT_TRUE(rest.isEmpty()) << "not printed: " << rest.left(80).toStdString();
}
