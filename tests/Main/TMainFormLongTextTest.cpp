// The window with a note as long as a store file allows: its row, its text in the editor and
// the item's text box stay at the cost of what they show.

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <string>

#include "Main/TRightPane.h"
#include "VMTree/VMTree.h"
#include "tests/Main/TMainFormFixture.h"
#include "tests/support/SampleTrees.h"
#include "toolkit/TPlainTextFill.h"

namespace {

class TMainFormLongTextTest : public TMainFormFixture {};

// A note of 8 MiB of lines shows its first lines in the editor at once, and the rest while the
// window goes on answering: the editor holds the whole text only after turns of the event
// loop. Before, the whole text went in at once and held the window until it was in (about 4 s
// for 100 MiB).
TEST_F(TMainFormLongTextTest, ALongNoteGoesIntoTheEditorWhileTheWindowAnswers) {
    MakeForm();
    std::string text;
    for (int i = 0; text.size() < (std::size_t{8} << 20); ++i) {
        text += "line " + std::to_string(i) + " of a long note\r\n";
    }
    TVMNote* note = AddNote(root->Clipboard(), text);
    form->CurrentItem = note;
    form->ShowCurrentItem();
    const qsizetype whole = static_cast<qsizetype>(text.size() - text.size() / 20);  // no CRs
    EXPECT_LT(form->pnDataView->Memo1->toPlainText().size(), whole);
    EXPECT_TRUE(form->pnDataView->Memo1->toPlainText().startsWith(
        QStringLiteral("line 0 of a long note\n")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->pnDataView->MemoFill().Done(); }));
    // Compared as a whole: a failure's difference of two texts this long would not fit in
    // memory.
    EXPECT_TRUE(form->pnDataView->Memo1->toPlainText() ==
                QString::fromStdString(text).replace("\r\n", "\n"));

    // Another item replaces the text at once, and nothing of the long one follows.
    TVMNote* other = AddNote(root->Clipboard(), "short");
    form->CurrentItem = note;
    form->ShowCurrentItem();
    form->CurrentItem = other;
    form->ShowCurrentItem();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->pnDataView->Memo1->toPlainText(), "short");
}

}  // namespace
