/*
 * Drives the working window for the tests and turns its state into short texts to compare. SetUp
 * writes the store files before Open builds the window, which reads them and runs on the fixture's
 * clock. Store describes the folders held in the window and Disk the files, so a test can tell an
 * unsaved edit from a saved one.
 */
#include "tests/Main/TEditFormFixture.h"

#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <vector>

#include "Main/TEditMode.h"
#include "Main/TEditSaving.h"
#include "VM/VM.h"
#include "VMTree/VMTree.h"
#include "platform/FileSystem.h"
#include "tests/support/SampleTrees.h"
#include "toolkit/AnsiText.h"

std::string Utf8(std::string_view text) {
    return AnsiToQString(text).toStdString();
}

void TEditFormFixture::SetUp() {
    WriteStoreFile("Notes.VMF", "Notes", {"alpha", "beta"});
    WriteStoreFile("Work.VMF", "Work", {"delta"});
}

// The clocks can be replaced only once the window exists. They read `now` through the fixture, so
// a test that changes it moves both.
void TEditFormFixture::Open() {
    MakeEditForm();
    form->EditMode()->Saving().Clock = [this] { return now; };
    form->EditMode()->Clock = [this] { return now; };
}

TVMTreeView* TEditFormFixture::Tree() const {
    return form->Panel1->VMTreeView1;
}

QPlainTextEdit* TEditFormFixture::Memo() const {
    return form->pnDataView->Memo1;
}

TEditMode& TEditFormFixture::Edit() const {
    return *form->EditMode();
}

void TEditFormFixture::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(form->windowHandle(), key, modifiers);
}

void TEditFormFixture::Select(std::string_view title) {
    // A row inside a collapsed folder has no number yet, so store files are expanded one by one
    // until the title turns up. The trash is passed over; a test must expand it itself.
    for (int row = 1; RowOf(title) < 0 && row < Tree()->Count(); ++row) {
        const auto* file = dynamic_cast<const TVestamoorFile*>(Tree()->ItemAt(row));
        if (file != nullptr && file->Parent() == form->StoreRoot &&
            file != form->StoreRoot->Trash() && !Tree()->IsExpanded(row)) {
            Tree()->SetItemIndex(row);
            Tree()->Expand(row);
        }
    }
    const int row = RowOf(title);
    ASSERT_GE(row, 0) << title;
    ClickRow(Tree(), row);
    Tree()->setFocus();
}

void TEditFormFixture::SaveNow() {
    // Moves the clock 20'000 on, so that the timer call that follows finds the save due.
    now += 20'000;
    Edit().Saving().SaveTimerTimer();
    Edit().Saving().WaitForSave();
}

std::string TEditFormFixture::Disk() const {
    std::string lines;
    for (const std::string& name : FindFiles(DataFolder() + "/*.VMF")) {
        TVestamoorFile file(nullptr);
        file.Open(DataFolder() + "/" + name);
        lines += name + ": " + Shape(file) + "\n";
    }
    return lines;
}

std::string TEditFormFixture::Store() const {
    std::vector<std::string> lines;
    for (int i = 0; i < form->StoreRoot->FolderCount(); ++i) {
        const auto* file = dynamic_cast<const TVestamoorFile*>(form->StoreRoot->Folders(i));
        if (file != nullptr && file != form->StoreRoot->Trash()) {
            lines.push_back(Shape(*file));
        }
    }
    // Sorted so that the result does not depend on the order of the files in the root.
    std::sort(lines.begin(), lines.end());
    std::string store;
    for (const std::string& line : lines) {
        store += line + "\n";
    }
    return store + Shape(*form->StoreRoot->Trash()) + "\n";
}
