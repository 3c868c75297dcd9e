// The working window: its commands on their keys and buttons, typing into a note, saving as
// it goes, and the messages and questions of a save that fails or meets another program's change.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <string>

#include "Main/TEditActions.h"
#include "Main/TEditMode.h"
#include "Main/TEditSaving.h"
#include "VM/VM.h"
#include "VMEdit/TEditSession.h"
#include "VMTree/VMTree.h"
#include "platform/FileSystem.h"
#include "tests/Main/TMainFormFixture.h"
#include "tests/support/SampleTrees.h"
#include "toolkit/AnsiText.h"

namespace {

std::string Utf8(std::string_view text) {
    return AnsiToQString(text).toStdString();
}

class TEditFormTest : public TMainFormFixture {
public:
    void SetUp() override {
        WriteStoreFile("Notes.VMF", "Notes", {"alpha", "beta"});
        WriteStoreFile("Work.VMF", "Work", {"delta"});
    }

    void Open() {
        MakeEditForm();
        form->EditMode()->Saving().Clock = [this] { return now; };
        form->EditMode()->Clock = [this] { return now; };
    }

    TVMTreeView* Tree() const { return form->Panel1->VMTreeView1; }
    QPlainTextEdit* Memo() const { return form->pnDataView->Memo1; }
    TEditMode& Edit() const { return *form->EditMode(); }

    /// Presses `key` in the window, where the focus is, as the keyboard does.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(form->windowHandle(), key, modifiers);
    }

    /// Selects the row titled `title` of the first tree, expanding the folder above it.
    void Select(std::string_view title) {
        int row = RowOf(title);
        if (row < 0) {
            for (std::string_view folder : {"Notes", "Work"}) {
                const int at = RowOf(folder);
                if (at > 0 && !Tree()->IsExpanded(at)) {
                    Tree()->SetItemIndex(at);
                    Tree()->Expand(at);
                }
            }
            row = RowOf(title);
        }
        ASSERT_GE(row, 0) << title;
        ClickRow(Tree(), row);
        Tree()->setFocus();
    }

    /// Lets the save fall due, starts it and waits for it.
    void SaveNow() {
        now += 20'000;
        Edit().Saving().SaveTimerTimer();
        Edit().Saving().WaitForSave();
    }

    /// The data folder on the disk: each store file's name and its folder's shape.
    std::string Disk() const {
        std::string lines;
        for (const std::string& name : FindFiles(DataFolder() + "/*.VMF")) {
            TVestamoorFile file(nullptr);
            file.Open(DataFolder() + "/" + name);
            lines += name + ": " + Shape(file) + "\n";
        }
        return lines;
    }

    std::int64_t now = 0;
};

TEST_F(TEditFormTest, ANewNoteTypedIsInTheTreeAtOnceAndSavedBySoon) {
    Open();
    Select("Notes");
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Utf8(form->CurrentItem->Title()), "Новая запись");
    EXPECT_EQ(QApplication::focusWidget(), Memo());
    EXPECT_EQ(Memo()->textCursor().selectedText(), QString::fromUtf8("Новая запись"));
    QTest::keyClicks(Memo(), "Hello");
    EXPECT_EQ(form->CurrentItem->Text(), "Hello");
    EXPECT_EQ(Tree()->SelectedItem(), form->CurrentItem);
    EXPECT_EQ(Disk(), "Notes.VMF: Notes[alpha, beta]\nWork.VMF: Work[delta]\n");
    SaveNow();
    EXPECT_EQ(Disk(), "Notes.VMF: Notes[alpha, beta, Hello]\nWork.VMF: Work[delta]\n");
}

}  // namespace
