// The working window: its commands on their keys and buttons, typing into a note, saving as
// it goes, and the messages and questions of a save that fails or meets another program's change.

#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Main/TEditActions.h"
#include "Main/TEditMode.h"
#include "Main/TEditSaving.h"
#include "Main/TRightPane.h"
#include "Main/TToolWindow.h"
#include "VM/VM.h"
#include "VMEdit/TEditSession.h"
#include "VMTree/VMTree.h"
#include "platform/FileSystem.h"
#include "tests/Main/TEditFormFixture.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TFileSizeLimit.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TTempDir.h"
#include "toolkit/AnsiText.h"
#include "toolkit/TPlainTextFill.h"

namespace {

class TEditFormTest : public TEditFormFixture {};

// One step of a case: select the row of a title, or press a key.
struct TStep {
    // Null makes the step a key press, described by the two fields below.
    const char* Select;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

TStep Row(const char* title) {
    // The key is a filler here: a step with a title is never pressed.
    return {title, Qt::Key_unknown, {}};
}

TStep Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return {nullptr, key, modifiers};
}

// A sequence of steps on a newly opened window and what must be true after the last of them.
struct TKeyCase {
    const char* Name;
    std::vector<TStep> Steps;
    /// The store once the keys were pressed, and the title of the item shown.
    const char* Store;
    // Compared as UTF-8 with the title of the window's current item.
    const char* Shown;
};

// GoogleTest finds this by the type of the parameter and names a failing case with it; otherwise
// it would print the raw bytes of the struct.
void PrintTo(const TKeyCase& c, std::ostream* os) {
    *os << c.Name;
}

class TEditKeysTest : public TEditFormTest, public testing::WithParamInterface<TKeyCase> {};

TEST_P(TEditKeysTest, EachCommandIsOnItsKey) {
    Open();
    for (const TStep& step : GetParam().Steps) {
        if (step.Select != nullptr) {
            Select(step.Select);
        } else {
            Press(step.Key, step.Modifiers);
        }
    }
    EXPECT_EQ(Store(), GetParam().Store);
    // Ends the test here if nothing is shown, because the next line reads through the pointer.
    ASSERT_NE(form->CurrentItem, nullptr);
    EXPECT_EQ(Utf8(form->CurrentItem->Title()), GetParam().Shown);
    // The row selected in the tree and the item shown must stay the same one after a command has
    // moved, made or deleted items.
    EXPECT_EQ(Tree()->SelectedItem(), form->CurrentItem);
}

const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
const Qt::KeyboardModifiers Alt = Qt::AltModifier;

// In the expected stores brackets hold a folder's content, so "beta[]" is an empty folder and
// "beta" a note. The last line is the trash. In "Delete", beta leaves Notes for the trash and its
// folder is shown; "Undo" adds Ctrl+Z and has beta back in its place and shown again.
const TKeyCase KeyCases[] = {
    {"NewFolder",
     {Row("Notes"), Key(Qt::Key_N, CtrlShift)},
     "Notes[alpha, beta, Новая папка[]]\nWork[delta]\nУдаленные[]\n",
     "Новая папка"},
    {"NewFolderAtTheRoot",
     {Row("Vestamoor"), Key(Qt::Key_N, CtrlShift)},
     "Notes[alpha, beta]\nWork[delta]\nНовая папка[]\nУдаленные[]\n",
     "Новая папка"},
    {"NewNoteBesideANote",
     {Row("beta"), Key(Qt::Key_N, Ctrl)},
     "Notes[alpha, beta, Новая запись]\nWork[delta]\nУдаленные[]\n",
     "Новая запись"},
    {"Delete",
     {Row("beta"), Key(Qt::Key_Delete)},
     "Notes[alpha]\nWork[delta]\nУдаленные[beta]\n",
     "Notes"},
    {"Duplicate",
     {Row("alpha"), Key(Qt::Key_D, Ctrl)},
     "Notes[alpha, alpha, beta]\nWork[delta]\nУдаленные[]\n",
     "alpha"},
    {"NoteToFolder",
     {Row("beta"), Key(Qt::Key_M, Ctrl)},
     "Notes[alpha, beta[]]\nWork[delta]\nУдаленные[]\n",
     "beta"},
    {"CutAndPaste",
     {Row("delta"), Key(Qt::Key_X, Ctrl), Row("Notes"), Key(Qt::Key_V, Ctrl)},
     "Notes[alpha, beta, delta]\nWork[]\nУдаленные[]\n",
     "delta"},
    {"Undo",
     {Row("beta"), Key(Qt::Key_Delete), Key(Qt::Key_Z, Ctrl)},
     "Notes[alpha, beta]\nWork[delta]\nУдаленные[]\n",
     "beta"},
    {"Redo",
     {Row("beta"), Key(Qt::Key_Delete), Key(Qt::Key_Z, Ctrl), Key(Qt::Key_Z, CtrlShift)},
     "Notes[alpha]\nWork[delta]\nУдаленные[beta]\n",
     "Notes"},
    {"Back",
     {Row("alpha"), Row("delta"), Key(Qt::Key_Left, Alt)},
     "Notes[alpha, beta]\nWork[delta]\nУдаленные[]\n",
     "alpha"},
    {"Forward",
     {Row("alpha"), Row("delta"), Key(Qt::Key_Left, Alt), Key(Qt::Key_Right, Alt)},
     "Notes[alpha, beta]\nWork[delta]\nУдаленные[]\n",
     "delta"},
    {"TypeAhead",
     {Row("Vestamoor"), Key(Qt::Key_W), Key(Qt::Key_O)},
     "Notes[alpha, beta]\nWork[delta]\nУдаленные[]\n",
     "Work"},
};

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Keys, TEditKeysTest, testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TEditFormTest, CtrlCOnARowCopiesItsText) {
    Open();
    Select("delta");
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "delta");
}

// The same keys act on the tree or on the text, depending on the focus. Here the editor has it:
// alpha is cut, pasted twice to "alphaalpha", loses its first letter to Delete and gets it back by
// Ctrl+Z, while the tree's items stay where they are.
TEST_F(TEditFormTest, TheEditorKeepsItsOwnCutPasteUndoAndDelete) {
    Open();
    Select("alpha");
    Memo()->setFocus();
    Memo()->selectAll();
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form->CurrentItem->Text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "alpha");
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->CurrentItem->Text(), "alphaalpha");
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    EXPECT_EQ(form->CurrentItem->Text(), "lphaalpha");
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->CurrentItem->Text(), "alphaalpha");
    EXPECT_EQ(Store(), "Notes[alphaalpha, beta]\nWork[delta]\nУдаленные[]\n");
    // Typing into one note is one command: the window's undo takes all of it back.
    Tree()->setFocus();
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Store(), "Notes[alpha, beta]\nWork[delta]\nУдаленные[]\n");
    EXPECT_EQ(Memo()->toPlainText(), "alpha");
}

TEST_F(TEditFormTest, F10OpensTheMenuAndCtrlQClosesTheWindow) {
    Open();
    Press(Qt::Key_F10);
    EXPECT_EQ(form->menuBar()->activeAction(), form->MainMenu1->File1->menuAction());
    EXPECT_TRUE(form->MainMenu1->File1->isVisible());
    // An open menu takes the keys, so it is closed before Ctrl+Q is pressed.
    form->MainMenu1->File1->close();
    Press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(TEditFormTest, AltAloneSelectsTheMenuBarAndAnAccessKeyOpensItsMenu) {
    Open();
    Press(Qt::Key_Alt);
    EXPECT_EQ(form->menuBar()->activeAction(), form->MainMenu1->File1->menuAction());
    // Leaves the menu bar again, so that Alt+E is tried from the plain window and not from a bar
    // that is already active.
    Press(Qt::Key_Escape);
    Press(Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(form->MainMenu1->Edit1->isVisible());
    form->MainMenu1->Edit1->close();
}

TEST_F(TEditFormTest, TheMenusHaveAccessKeysAndTheKeysTheyRunOn) {
    Open();
    EXPECT_EQ(form->MainMenu1->File1->title(), "&File");
    EXPECT_EQ(form->MainMenu1->Edit1->title(), "&Edit");
    EXPECT_EQ(Edit().Actions().NewNote->text(), QString::fromUtf8("Новая &запись"));
    EXPECT_EQ(Edit().Actions().NewNote->shortcut(), QKeySequence("Ctrl+N"));
    // The same action object serves the menu and the command, so enabling or disabling one does it
    // for both.
    EXPECT_EQ(Edit().Actions().Delete, form->MainMenu1->MoveToTrash1);
    // "[*]" is the place where Qt shows the mark of a modified window; windowTitle() returns it
    // unreplaced.
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Corvanna Test — правка: %1[*]")
                                       .arg(QString::fromStdString(DataFolder())));
    EXPECT_TRUE(form->Toolbars.tbFolder->isEnabled());
}

// Plays a drag between two trees in different windows with mouse events alone: press on the row, a
// first short move, a move to the target, release.
TEST_F(TEditFormTest, ARowDraggedOntoAFolderOfAnotherTreeMovesThere) {
    Open();
    form->tbTree1->show();
    // The target must be on the screen before its rows are measured and mapped to global
    // positions.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->tbTree1));
    Select("alpha");
    TVMTreeView* target = form->VMTreeView3;
    // Looks the row up in the target tree, since RowOf is used for the first one. No match gives
    // -1, which the check below turns into a failure.
    const int workRow = [&] {
        for (int row = 0; row < target->Count(); ++row) {
            if (target->ItemAt(row)->Title() == "Work") {
                return row;
            }
        }
        return -1;
    }();
    ASSERT_GT(workRow, 0);
    const TRect from = Tree()->ItemRect(RowOf("alpha"));
    const TRect to = target->ItemRect(workRow);
    const QPoint start(from.Left + 30, (from.Top + from.Bottom) / 2);
    QTest::mousePress(Tree()->viewport(), Qt::LeftButton, {}, start);
    // Twelve pixels are more than Qt's default drag distance of ten, so the press counts as a drag
    // and not as a click.
    QTest::mouseMove(Tree()->viewport(), start + QPoint(0, 12));
    // The widget that was pressed keeps getting the mouse events, so the drop point over the other
    // tree is converted through global coordinates into those of the source.
    const QPoint drop = Tree()->viewport()->mapFromGlobal(
        target->viewport()->mapToGlobal(QPoint(to.Left + 30, (to.Top + to.Bottom) / 2)));
    QTest::mouseMove(Tree()->viewport(), drop);
    QTest::mouseRelease(Tree()->viewport(), Qt::LeftButton, {}, drop);
    EXPECT_EQ(Store(), "Notes[beta]\nWork[alpha, delta]\nУдаленные[]\n");
    EXPECT_EQ(Utf8(form->CurrentItem->Title()), "alpha");
}

// An item deleted from the trash is gone for good, unlike the first Delete, which moves beta there
// without a question.
TEST_F(TEditFormTest, DeletingInTheTrashAsksFirst) {
    Open();
    Select("beta");
    Press(Qt::Key_Delete);
    Select(TrashTitle);
    // Select opens store files but not the trash, so beta would have no row without this.
    Tree()->Expand(Tree()->ItemIndex());
    Select("beta");
    // Answers are given by index and must be set before the key that brings up the question. 1
    // keeps the note, 0 deletes it.
    boxes.Answer(1);
    Press(Qt::Key_Delete);
    ASSERT_EQ(boxes.Questions().size(), 1u);
    EXPECT_EQ(Store(), "Notes[alpha]\nWork[delta]\nУдаленные[beta]\n");
    boxes.Answer(0);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Store(), "Notes[alpha]\nWork[delta]\nУдаленные[]\n");
}

TEST_F(TEditFormTest, ANewNoteTypedIsInTheTreeAtOnceAndSavedBySoon) {
    Open();
    Select("Notes");
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Utf8(form->CurrentItem->Title()), "Новая запись");
    EXPECT_EQ(QApplication::focusWidget(), Memo());
    // The placeholder title is selected, so the first letter typed replaces it and the note
    // becomes "Hello", not "Новая записьHello".
    EXPECT_EQ(Memo()->textCursor().selectedText(), QString::fromUtf8("Новая запись"));
    QTest::keyClicks(Memo(), "Hello");
    EXPECT_EQ(form->CurrentItem->Text(), "Hello");
    EXPECT_EQ(Tree()->SelectedItem(), form->CurrentItem);
    // The clock has not moved, so no save has fallen due and the files still lack the note.
    EXPECT_EQ(Disk(), "Notes.VMF: Notes[alpha, beta]\nWork.VMF: Work[delta]\n");
    SaveNow();
    EXPECT_EQ(Disk(), "Notes.VMF: Notes[alpha, beta, Hello]\nWork.VMF: Work[delta]\n");
}

}  // namespace

namespace {

TEST_F(TEditFormTest, AFileThatCannotBeWrittenIsNamedAndTheNextSaveWritesIt) {
    Open();
    Select("alpha");
    Memo()->setFocus();
    QTest::keyClicks(Memo(), "one ");
    {
        // The limit lasts as long as this object, so the block's end lifts it and the second save
        // can succeed.
        const TFileSizeLimit full(40);
        SaveNow();
    }
    ASSERT_EQ(boxes.Errors().size(), 1u);
    EXPECT_EQ(boxes.Errors()[0], QString::fromUtf8("Не удалось сохранить файл: Stream write error\n"
                                                   "Изменения остались в окне; следующее "
                                                   "сохранение попробует снова."));
    EXPECT_EQ(boxes.ErrorDetails()[0], QString::fromStdString(DataFolder() + "/Notes.VMF"));
    // The failed save must leave the window marked as modified; otherwise the edit would look
    // saved while the disk still has the old text.
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(Disk(), "Notes.VMF: Notes[alpha, beta]\nWork.VMF: Work[delta]\n");
    SaveNow();
    // Still the one message of the first save: the second one added none.
    EXPECT_EQ(boxes.Errors().size(), 1u);
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(Disk(), "Notes.VMF: Notes[one alpha, beta]\nWork.VMF: Work[delta]\n");
}

TEST_F(TEditFormTest, AFileThatAnotherProgramChangedIsNotWrittenOverBeforeTheUserChose) {
    Open();
    Select("alpha");
    Memo()->setFocus();
    QTest::keyClicks(Memo(), "mine ");
    // Replaces the file after the window has read it and while the window holds an unsaved edit,
    // so both sides have changed.
    WriteStoreFile("Notes.VMF", "Notes", {"theirs"});
    // Index 1 is the second answer, "Сохранить обе", which keeps both versions.
    boxes.Answer(1);
    SaveNow();
    ASSERT_EQ(boxes.Questions().size(), 1u);
    EXPECT_TRUE(boxes.Questions()[0].Message.contains(QString::fromStdString(DataFolder())));
    EXPECT_EQ(boxes.Questions()[0].Answers, QStringList({QString::fromUtf8("Записать версию окна"),
                                                         QString::fromUtf8("Сохранить обе")}));
    SaveNow();
    // The other program's version keeps the name Notes.VMF, and the window's version goes into the
    // new file Notes2.VMF.
    EXPECT_EQ(Disk(),
              "Notes.VMF: Notes[theirs]\nNotes2.VMF: Notes[beta, mine alpha]\n"
              "Work.VMF: Work[delta]\n");
    // The other program's file is a folder of the window now.
    EXPECT_EQ(Store(), "Notes[beta, mine alpha]\nNotes[theirs]\nWork[delta]\nУдаленные[]\n");
    // Both folders are titled "Notes", so the rows are counted; a search by title could not tell
    // one from two.
    const std::vector<std::string> rows = RowTitles(Tree());
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Notes"), 2);
}

TEST_F(TEditFormTest, APictureNoteWhoseFileIsMissingKeepsItsTextToEdit) {
    WriteStoreFile("Pictures.VMF", "Pictures", {"img no/such/picture.png\r\nmore"});
    Open();
    Select("img no/such/picture.png");
    // A picture note is shown once its delay is over.
    form->ChangeItemTimerTimer();
    // The stored line end "\r\n" appears as "\n" in the editor. The error is shown in the
    // picture's place and does not replace the text.
    EXPECT_EQ(Memo()->toPlainText(), "img no/such/picture.png\nmore");
    EXPECT_FALSE(Memo()->isReadOnly());
    EXPECT_TRUE(Shown(form->pnDataView->pnImage));
    EXPECT_TRUE(Shown(form->pnDataView->Img1));
    EXPECT_EQ(form->pnDataView->Img1->text(), "Error: File not Found");
}

TEST_F(TEditFormTest, TheRootAndTheSpecialFoldersAreReadOnly) {
    Open();
    // The elements of such a list must have one type, so the first is converted to a string_view
    // explicitly.
    for (std::string_view title : {std::string_view(RootTitle), SearchResultTitle, TrashTitle}) {
        Select(title);
        EXPECT_TRUE(Memo()->isReadOnly()) << title;
    }
    // An ordinary note afterwards shows that the read-only state is lifted again and does not
    // stick to the editor.
    Select("beta");
    EXPECT_FALSE(Memo()->isReadOnly());
}

TEST_F(TEditFormTest, WhenTheWindowMayNotSaveItAsksBeforeItCloses) {
    Open();
    Select("alpha");
    Memo()->setFocus();
    QTest::keyClicks(Memo(), "one ");
    {
        const TFileSizeLimit full(40);
        // Index 1 is "Не закрывать": close() is refused and the window stays, with the edit still
        // in it.
        boxes.Answer(1);
        EXPECT_FALSE(form->close());
        ASSERT_EQ(boxes.Questions().size(), 1u);
        EXPECT_EQ(boxes.Questions()[0].Answers,
                  QStringList({QString::fromUtf8("Закрыть"), QString::fromUtf8("Не закрывать")}));
        EXPECT_TRUE(form->isVisible());
    }
    // With the limit gone the same close saves first and then succeeds, as the file's new content
    // shows.
    EXPECT_TRUE(form->close());
    EXPECT_EQ(Disk(), "Notes.VMF: Notes[one alpha, beta]\nWork.VMF: Work[delta]\n");
}

TEST_F(TEditFormTest, AProgramToldToEndSavesWithoutAsking) {
    Open();
    Select("alpha");
    Memo()->setFocus();
    QTest::keyClicks(Memo(), "last ");
    // Work.VMF is changed on the disk before delta is edited, so one of the two files to save has
    // a conflict and the other has none.
    WriteStoreFile("Work.VMF", "Work", {"theirs"});
    Select("delta");
    Memo()->setFocus();
    QTest::keyClicks(Memo(), "mine ");
    Edit().Terminate();
    // A conflict would normally bring up a question. Here both versions are kept unasked: theirs
    // stays in Work.VMF, the window's goes to Work2.VMF.
    EXPECT_TRUE(boxes.Questions().empty());
    EXPECT_EQ(Disk(),
              "Notes.VMF: Notes[last alpha, beta]\nWork.VMF: Work[theirs]\n"
              "Work2.VMF: Work[mine delta]\n");
}

TEST_F(TEditFormTest, DamagedFilesAreNamedInOneMessageAndTheGoodOnesAreShown) {
    std::filesystem::create_directories(DataFolder());
    // The damaged files must be in place before Open, because they are found while the window
    // loads the folder.
    dir.Write("VMFDATA/Broken.VMF", FixtureBytes("truncated-in-note-text.VMF"));
    dir.Write("VMFDATA/Trash.DAT", FixtureBytes("magic-lowercase-letter.VMF"));
    Open();
    // Two files are damaged but one message is expected, so it must name both of them, each with
    // its own reason.
    ASSERT_EQ(boxes.Errors().size(), 1u);
    const QString message = boxes.Errors()[0];
    for (const char* part :
         {"/VMFDATA/Trash.DAT: Invalid VMF file", "/VMFDATA/Broken.VMF: Stream read error",
          "vmf check", "vmf salvage"}) {
        EXPECT_TRUE(message.contains(QString::fromUtf8(part))) << part;
    }
    // No sample content in the working window: the special folders hold nothing.
    EXPECT_EQ(Store(), "Notes[alpha, beta]\nWork[delta]\nУдаленные[]\n");
    EXPECT_EQ(form->StoreRoot->SearchResult()->TotalCount(), 0);
    EXPECT_EQ(form->StoreRoot->Printer()->TotalCount(), 0);
    Select("alpha");
    // Deleting is off even for a note from an undamaged file, because the trash itself could not
    // be read.
    EXPECT_FALSE(Edit().Actions().Delete->isEnabled());
}

TEST_F(TEditFormTest, TheWindowRemembersItsSizePanesAndLastItemForTheNextRun) {
    Open();
    form->resize(700, 500);
    form->Splitter1->setSizes({200, 495});
    Select("beta");
    form->close();
    // The first window is destroyed before the second is built, so what the second one knows must
    // come from what was stored.
    form.reset();
    root.release();  // the first window's store; its files are saved
    Open();
    EXPECT_EQ(form->size(), QSize(700, 500));
    EXPECT_EQ(form->Splitter1->sizes().front(), 200);
    EXPECT_EQ(Utf8(form->CurrentItem->Title()), "beta");
    EXPECT_EQ(Tree()->SelectedItem(), form->CurrentItem);
}

// Compares pictures of one row on the screen: before typing, after typing, and after the tree was
// listed anew.
TEST_F(TEditFormTest, TheRowShowsATypedTitleAtOnce) {
    Open();
    Select("alpha");
    const int row = Tree()->ItemIndex();
    // The rectangle is fixed before typing, so the row must stay at the same place for the
    // pictures to be comparable.
    const QRect rect(0, Tree()->ItemRect(row).Top, Tree()->viewport()->width(), 19);
    // What the window's surface holds once the events of the keys are processed: the row as it
    // was repainted then, not as a fresh paint would show it.
    const auto onScreen = [&] {
        QCoreApplication::processEvents();
        const QPoint at = Tree()->viewport()->mapTo(form.get(), rect.topLeft());
        return form->windowHandle()
            ->screen()
            ->grabWindow(form->winId(), at.x(), at.y(), rect.width(), rect.height())
            .toImage();
    };
    const QImage before = onScreen();
    Memo()->setFocus();
    Press(Qt::Key_End);
    QTest::keyClicks(Memo(), " and more");
    const QImage typed = onScreen();
    // Only shows that something was repainted; that it is the right picture is shown by the
    // comparison with the rebuilt view.
    EXPECT_NE(typed, before);
    // A view listed afresh paints the row the same.
    Tree()->Rebuild();
    // After the rebuild the folder is opened and the row selected again, now under its new title,
    // because a row drawn unselected would differ.
    Tree()->Expand(RowOf("Notes"));
    Tree()->SetItemIndex(RowOf("alpha and more"));
    ASSERT_EQ(Tree()->ItemIndex(), row);
    EXPECT_EQ(onScreen(), typed);
}

// A long note comes into the editor a piece at a time. Until the last piece is in, the editor
// takes no typing, and nothing the pieces do counts as an edit: the note keeps its whole text and
// its date, and its file is not written. Then it is edited as any note.
TEST_F(TEditFormTest, ALongNoteIsWholeInTheEditorBeforeItCanBeEdited) {
    // The first line serves as the title by which the note is selected. With the 40,000 lines
    // after it the text comes to 1,068,894 bytes, long enough to arrive in pieces.
    std::string text = "long";
    for (int line = 0; line < 40'000; ++line) {
        text += "\r\nline " + std::to_string(line) + " of a long note";
    }
    WriteStoreFile("Long.VMF", "Long", {text});
    const std::string file = DataFolder() + "/Long.VMF";
    // Read before the window opens, to be compared with the file after the save.
    const std::string bytes = TTempDir::Read(file);
    Open();
    Select("long");
    TVMNote* note = form->CurrentItem;
    ASSERT_NE(note, nullptr);
    const TDateTime stamp = note->Stamp();
    const TPlainTextFill& fill = form->pnDataView->MemoFill();
    // If the text were in already, the checks on the unfinished state below would prove nothing.
    ASSERT_FALSE(fill.Done());
    EXPECT_TRUE(Memo()->isReadOnly());
    Memo()->setFocus();
    // Typed while pieces are still to come; the comparison below fails if a single letter gets
    // into the note.
    QTest::keyClicks(Memo(), "typed");
    // Waiting runs the event loop, which lets the remaining pieces come in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fill.Done(); }));
    EXPECT_FALSE(Memo()->isReadOnly());
    // Compared without printing either side: a failure would print a mebibyte.
    EXPECT_TRUE(note->Text() == text) << note->Text().size() << " bytes, was " << text.size();
    EXPECT_EQ(note->Stamp(), stamp);
    SaveNow();
    EXPECT_TRUE(TTempDir::Read(file) == bytes);

    // From here on the note is complete, so typing must reach it, with the rest of the text
    // unchanged.
    Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo(), ", the end");
    EXPECT_TRUE(note->Text() == text + ", the end") << note->Text().size() << " bytes";
}

// Files in a folder with their bytes, so that two moments can be compared.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    // A missing folder counts as an empty one; the iterator would throw on it.
    if (!std::filesystem::exists(folder)) {
        return contents;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Keyed by the full path, so a file that is added, removed, renamed or changed makes two
        // maps unequal. Folders are not recorded, so a new empty one goes unnoticed.
        if (entry.is_regular_file()) {
            contents[entry.path().string()] = TTempDir::Read(entry.path().string());
        }
    }
    return contents;
}

TEST_F(TEditFormTest, WithoutEditAWholeSessionWritesNoFile) {
    WriteStoreFile("Trash.DAT", TrashTitle, {"old"});
    // Sends the user's INI settings into the watched folder, so that a settings file written by
    // the window would show up as a difference. It must come before the window is made.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(dir.File("config")));
    const auto before = Contents(dir.Path());
    // MakeForm builds the window without editing; the other tests here get theirs through Open.
    MakeForm();
    Select("alpha");
    // The keys that create, delete, duplicate, undo and close in the working window, tried on one
    // that must not act on the store.
    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_N, Qt::ControlModifier},
             {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier},
             {Qt::Key_Delete, {}},
             {Qt::Key_D, Qt::ControlModifier},
             {Qt::Key_Z, Qt::ControlModifier},
             {Qt::Key_Q, Qt::ControlModifier}}) {
        Press(key, modifiers);
    }
    for (QToolButton* button : form->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->objectName() != "ToolbarButton979") {
            button->click();
        }
    }
    QTest::keyClicks(Memo(), "typed into the viewer");
    form->close();
    // The window is destroyed before the comparison, so that anything written on the way out
    // counts too.
    form.reset();
    EXPECT_EQ(Contents(dir.Path()), before);
}

}  // namespace
