#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

#include "VM/TAliasLink.h"
#include "VM/TVMFolder.h"
#include "VM/TVMSearchFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VMPrint/TPrintLayout.h"
#include "platform/TWindows1251Encoder.h"
#include "tests/VMPrint/PrintedPages.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

namespace {

std::string W(std::string_view utf8) {
    return TWindows1251Encoder(false).Encode(utf8);
}

// Prints `item` into a PDF file of A4 pages and returns the text of each page as pdftotext
// (poppler) reads it.
std::vector<QString> PrintedPages(const TVMNote& item, const std::string& file, int& printed) {
    {
        QPdfWriter writer(QString::fromStdString(file));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        TPrintLayout layout(item);
        printed = layout.Print(writer);
    }
    return PdfPages(file);
}

TEST(TPrintLayoutTest, ALongNoteIsPrintedWholePageByPageWithItsLineBreaksAndLongLinesWrapped) {
    std::string text = W("Отчёт за апрель\r\nПервая строка\r\n\r\nПосле пустой строки");
    std::string sentence;
    for (int i = 0; i < 60; ++i) {
        sentence += W(" слово") + std::to_string(i);
    }
    text += "\r\n" + sentence + "\r\n" + std::string(400, 'x');
    for (int i = 1; i <= 150; ++i) {
        text += "\r\n" + W("Строка номер ") + std::to_string(i) + W(" со словами ёжик и ЁЛКА");
    }
    TVMNote note(nullptr);
    note.SetText(text);
    note.SetStamp(At(2021, 4, 30, 18, 5));
    TTempDir dir;
    int printed = 0;
    const std::vector<QString> pages = PrintedPages(note, dir.File("note.pdf"), printed);
    EXPECT_GE(printed, 3);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(printed));
    // The first lines as they stand on the page, a blank line kept.
    const QStringList lines = pages[0].split(u'\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0].simplified(), QStringLiteral("Отчёт за апрель"));
    EXPECT_EQ(lines[1].simplified(), QStringLiteral("30.04.2021 18:05"));
    EXPECT_EQ(lines[2].simplified(), QStringLiteral("Первая строка"));
    EXPECT_EQ(lines[3].simplified(), QString());
    EXPECT_EQ(lines[4].simplified(), QStringLiteral("После пустой строки"));
    // The long line is wrapped, so no printed line is longer than a page is wide.
    for (const QString& line : pages[0].split(u'\n')) {
        EXPECT_LT(line.size(), 120) << line.toStdString();
    }
    QString expected = TPrintLayout(note).PlainText();
    ExpectPagesHold(pages, expected);
}

TEST(TPrintLayoutTest, AFolderIsPrintedWithItsNotesAndEverythingBelowItInTreeOrder) {
    TVMFolder folder(nullptr);
    folder.SetText(W("Проекты\r\nпапка"));
    folder.SetStamp(At(2021, 3, 1, 9, 0));
    TVMFolder* archive = AddFolder(&folder, W("Архив"), At(2021, 3, 2, 10, 0));
    AddNote(archive, W("Итоги 2020\r\nвсё сделано"), At(2021, 1, 5, 8, 30));
    // Kept in another order than the tree shows, which sorts each list by text.
    AddNote(&folder, W("Смета"), At(2021, 4, 2, 7, 0));
    AddNote(&folder, W("План\r\n1. отчёт"), At(2021, 4, 1, 18, 5));
    const TPrintLayout layout(folder);
    EXPECT_EQ(layout.PlainText().toStdString(),
              "Проекты\n01.03.2021  09:00\nпапка\n"
              "План\n01.04.2021  18:05\n1. отчёт\n"
              "Смета\n02.04.2021  07:00\n"
              "Архив\n02.03.2021  10:00\n"
              "Итоги 2020\n05.01.2021  08:30\nвсё сделано");
    TTempDir dir;
    int printed = 0;
    const std::vector<QString> pages = PrintedPages(folder, dir.File("folder.pdf"), printed);
    EXPECT_EQ(printed, 1);
    ExpectPagesHold(pages, layout.PlainText());
}

// A printer's resolution is its own: the page looks the same at every one, with the same room
// between items as between lines of a few points more.
TEST(TPrintLayoutTest, TheItemsStandAtTheSameDistancesOnADeviceOfAnyResolution) {
    TVMFolder folder(nullptr);
    folder.SetText("Alpha");
    AddNote(&folder, "Beta\r\nfirst line\r\nsecond line");
    AddNote(&folder, "Gamma");
    TTempDir dir;
    std::vector<double> gaps;
    for (const int dpi : {72, 300, 1200}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const std::string file = dir.File("page-" + std::to_string(dpi) + ".pdf");
        {
            QPdfWriter writer(QString::fromStdString(file));
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
            writer.setResolution(dpi);
            ASSERT_EQ(TPrintLayout(folder).Print(writer), 1);
        }
        std::map<QString, double> top;
        for (const TPrintedWord& word : PdfWords(file)) {
            top.emplace(word.Text, word.Top);
        }
        ASSERT_EQ(top.count("Alpha") + top.count("Beta") + top.count("Gamma") + top.count("first"),
                  4u);
        // The page's text begins at its margin, 15 mm from the top.
        EXPECT_NEAR(top["Alpha"], 15 / 25.4 * 72, 2);
        const double line = top["second"] - top["first"];
        EXPECT_NEAR(line, 11.3, 1.5);
        // From the first text line of an item to the next item's title: its lines, the date's,
        // and the room between items.
        const double gap = top["Gamma"] - top["second"];
        EXPECT_GT(gap, line + 10);
        EXPECT_LT(gap, line + 25);
        gaps.push_back(top["Beta"] - top["Alpha"]);
    }
    EXPECT_NEAR(gaps[0], gaps[1], 1.5);
    EXPECT_NEAR(gaps[0], gaps[2], 1.5);
}

// The search result holds aliases: printed, it is the found notes that stand on the page.
TEST(TPrintLayoutTest, AnAliasPrintsTheItemItRefersToOrItselfWhenThatIsGone) {
    TTempDir dir;
    TStoreSettingsScope settings(dir.Path().string());
    TVestamoor root;
    TVestamoorFile* work = root.NewFile();
    work->SetText(W("Работа"));
    work->SetFileName(dir.File("Work.VMF"));
    TVMNote* plan = AddNote(work, W("План\r\n1. отчёт"), At(2021, 4, 1, 18, 5));
    TVMNote* gone = AddNote(work, W("Смета"), At(2021, 4, 2, 7, 0));
    TVMFolder* result = root.SearchResult();
    AddNote(result, TAliasLink::TextFor(*plan), At(2021, 5, 1));
    AddNote(result, TAliasLink::TextFor(*gone), At(2021, 5, 1));
    delete gone;
    const QString printed = TPrintLayout(*result).PlainText();
    EXPECT_TRUE(printed.startsWith(QStringLiteral("Результат поиска\n"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("План\n01.04.2021  18:05\n1. отчёт\n")))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("alias Смета\n01.05.2021  00:00\nФайл: Work.VMF")))
        << printed.toStdString();
}

}  // namespace
