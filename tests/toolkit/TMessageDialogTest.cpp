// The program's message boxes: the information box with a note's text and the error box.

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "toolkit/TErrorBox.h"
#include "toolkit/TInformationBox.h"
#include "toolkit/TMessageDialog.h"
#include "toolkit/TPlainTextFill.h"

namespace {

QString Lines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("Строка %1 записи").arg(i);
    }
    return lines.join('\n');
}

QLabel* LabelWithText(const QWidget& box, const QString& text) {
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == text) {
            return label;
        }
    }
    return nullptr;
}

QAbstractButton* OkButtonOf(const QWidget& box) {
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        if (button->text().remove('&') == "OK") {
            return button;
        }
    }
    return nullptr;
}

// Whether `widget` is shown and lies inside `box`.
bool ShownInside(const QWidget* widget, const QWidget& box) {
    const QRect area(widget->mapTo(&box, QPoint(0, 0)), widget->size());
    return widget->isVisible() && box.rect().contains(area);
}

TEST(TInformationBoxTest, ATextTallerThanTheScreenScrollsInsideTheBox) {
    const QString text = Lines(200);
    const std::unique_ptr<QDialog> box = TInformationBox::MakeBox("Information", text);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    const QRect available = box->screen()->availableGeometry();

    EXPECT_EQ(box->windowTitle(), "Information");
    EXPECT_LE(box->frameGeometry().height(), available.height());
    QLabel* message = LabelWithText(*box, text);
    ASSERT_NE(message, nullptr);
    QAbstractButton* ok = OkButtonOf(*box);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ShownInside(ok, *box));
    EXPECT_EQ(box->findChildren<QAbstractButton*>().size(), 1);
    // The whole text is there, below the part in view, and the box has room for all of the
    // part in view above the OK button.
    auto* area = box->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(ShownInside(area, *box));
    EXPECT_LE(area->mapTo(box.get(), QPoint(0, area->height())).y(),
              ok->mapTo(box.get(), QPoint(0, 0)).y());
    EXPECT_GT(box->height(), available.height() * 2 / 3);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    box->close();
}

TEST(TInformationBoxTest, AShortTextShowsWholeWithoutAScrollBar) {
    const std::unique_ptr<QDialog> box = TInformationBox::MakeBox("Information", Lines(3));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    auto* area = box->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_TRUE(ShownInside(LabelWithText(*box, Lines(3)), *box));
    EXPECT_LT(box->height(), box->screen()->availableGeometry().height() / 2);
    box->close();
}

// A note's whole text may be a hundred mebibytes. The box shows it at once in an editor that
// scrolls, its first lines first and the rest as the event loop turns, instead of a label
// that lays out and measures all of it before the box appears; before, a text of a few
// mebibytes held the window for seconds.
TEST(TInformationBoxTest, AVeryLongTextShowsAtOnceInAnEditorThatScrolls) {
    const QString text = Lines(200'000);
    ASSERT_GT(text.size(), 4 * TPlainTextFill::PieceLength);
    const std::unique_ptr<QDialog> box = TInformationBox::MakeBox("Information", text);
    auto* dialog = dynamic_cast<TMessageDialog*>(box.get());
    ASSERT_NE(dialog, nullptr);
    QPlainTextEdit* shown = dialog->MessageText();
    ASSERT_NE(shown, nullptr);
    EXPECT_LT(shown->toPlainText().size(), text.size());
    EXPECT_TRUE(text.startsWith(shown->toPlainText()));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    const QRect available = box->screen()->availableGeometry();
    EXPECT_LE(box->frameGeometry().height(), available.height());
    EXPECT_TRUE(shown->isReadOnly());
    QAbstractButton* ok = OkButtonOf(*box);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ShownInside(ok, *box));
    EXPECT_TRUE(ShownInside(shown, *box));
    EXPECT_LE(shown->mapTo(box.get(), QPoint(0, shown->height())).y(),
              ok->mapTo(box.get(), QPoint(0, 0)).y());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->MessageFill()->Done(); }));
    EXPECT_TRUE(shown->toPlainText() == text);
    EXPECT_GT(shown->verticalScrollBar()->maximum(), 0);
    box->close();
}

TEST(TErrorBoxTest, NamesTheFileBeneathTheMessageUnderTheProgramsCaption) {
    TErrorBox::SetCaption("Vestamoor");
    const std::unique_ptr<QDialog> box =
        TErrorBox::MakeBox("Invalid VMF file", "/home/user/D3_Out/VMFDATA/bad.VMF");
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_EQ(box->windowTitle(), "Vestamoor");
    QLabel* message = LabelWithText(*box, "Invalid VMF file");
    QLabel* file = LabelWithText(*box, "/home/user/D3_Out/VMFDATA/bad.VMF");
    ASSERT_NE(message, nullptr);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(ShownInside(file, *box));
    EXPECT_GT(file->mapTo(box.get(), QPoint(0, 0)).y(),
              message->mapTo(box.get(), QPoint(0, 0)).y());
    box->close();

    // Without a file the box has no second line.
    const std::unique_ptr<QDialog> plain = TErrorBox::MakeBox("Stream read error", QString());
    plain->show();
    for (QLabel* label : plain->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->isVisible() && label->text().isEmpty() && label->pixmap().isNull());
    }
    plain->close();
    TErrorBox::SetCaption(QString());
}

}  // namespace
