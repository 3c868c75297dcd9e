// The working window's commands that reach beyond one item, on their keys: "Создать ссылку"
// and choosing an alias, "Поиск в папке" with its field, "Печать объекта" into a PDF file read
// back page by page, and "LoadFromFile" with each kind of file; and the viewer, in which the
// same buttons, menu items and keys still do nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Main/TEditActions.h"
#include "Main/TEditMode.h"
#include "Main/TEditSaving.h"
#include "Main/TEditTools.h"
#include "Main/TSearchBar.h"
#include "VM/VM.h"
#include "VMEdit/TEditSession.h"
#include "VMEdit/TEditorText.h"
#include "VMPrint/TPrintLayout.h"
#include "VMTree/VMTree.h"
#include "tests/Main/TEditFormFixture.h"
#include "tests/VMPrint/PrintedPages.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TTempDir.h"

namespace {

using std::string_literals::operator""s;

const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;

std::string W(const char* utf8) {
    return TEditorText::ToStore(QString::fromUtf8(utf8));
}

class TEditToolsTest : public TEditFormFixture {
public:
    TEditTools& Tools() const { return Edit().Tools(); }
    TSearchBar& Bar() const { return Tools().SearchBar(); }
    TVMSearchFolder& Result() const { return *form->StoreRoot->SearchResult(); }

    /// Lets the events posted by the last key or click run, as the event loop does after them.
    static void Settle() { QCoreApplication::processEvents(); }

    /// Types `typed` into the search field and presses Enter there.
    void SearchFor(const char* typed) {
        Bar().edSearch->clear();
        const QString text = QString::fromUtf8(typed);
        // The keyboard of the test types ASCII; other letters come as an input method sends
        // them.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            QTest::keyClicks(Bar().edSearch, text);
        } else {
            Bar().edSearch->insert(text);
        }
        QTest::keyClick(Bar().edSearch, Qt::Key_Return);
    }

    /// The titles of the rows below the search result's row, as far as it is expanded.
    std::vector<std::string> ResultRows() const {
        std::vector<std::string> titles;
        const int row = RowOf(SearchResultTitle);
        for (int r = row + 1; row >= 0 && r < Tree()->Count(); ++r) {
            if (Tree()->ItemAt(r)->Parent() != &Result()) {
                break;
            }
            titles.push_back(Utf8(Tree()->ItemAt(r)->Title()));
        }
        return titles;
    }
};

TEST_F(TEditToolsTest, CtrlLMakesAnAliasThatShowsItsItemAndChoosingItGoesThere) {
    Open();
    Select("delta");
    Press(Qt::Key_L, Ctrl);
    ASSERT_EQ(Utf8(form->CurrentItem->Title()), "alias delta");
    EXPECT_EQ(Tree()->SelectedItem(), form->CurrentItem);
    // The alias shows the item it refers to, to read and edit.
    EXPECT_EQ(Memo()->toPlainText(), "delta");
    EXPECT_EQ(Store(), "Notes[alpha, beta]\nWork[alias delta, delta]\nУдаленные[]\n");
    TVMNote* alias = form->CurrentItem;

    // Enter chooses it: the item is selected and shown.
    Press(Qt::Key_Return);
    Settle();
    EXPECT_EQ(Utf8(form->CurrentItem->Title()), "delta");
    EXPECT_EQ(Tree()->SelectedItem(), form->CurrentItem);
    // A double click chooses it too, and so does "Show Original".
    ClickRow(Tree(), RowOf("alias delta"));
    const TRect rect = Tree()->ItemRect(RowOf("alias delta"));
    QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {},
                       QPoint(rect.Left + 30, (rect.Top + rect.Bottom) / 2));
    Settle();
    EXPECT_EQ(Utf8(form->CurrentItem->Title()), "delta");
    ClickRow(Tree(), RowOf("alias delta"));
    Edit().Actions().ShowOriginal->trigger();
    EXPECT_EQ(Utf8(form->CurrentItem->Title()), "delta");

    // Saved as a note with a text a person reads; undone and redone as any command.
    SaveNow();
    EXPECT_EQ(Disk(), "Notes.VMF: Notes[alpha, beta]\nWork.VMF: Work[alias delta, delta]\n");
    EXPECT_NE(alias->Text().find(W("Путь: Work/delta")), std::string_view::npos);
    Press(Qt::Key_Z, Ctrl);
    EXPECT_EQ(Store(), "Notes[alpha, beta]\nWork[delta]\nУдаленные[]\n");
    SaveNow();
    EXPECT_EQ(Disk(), "Notes.VMF: Notes[alpha, beta]\nWork.VMF: Work[delta]\n");
    Press(Qt::Key_Z, Ctrl | Qt::ShiftModifier);
    EXPECT_EQ(Store(), "Notes[alpha, beta]\nWork[alias delta, delta]\nУдаленные[]\n");
    SaveNow();
    EXPECT_EQ(Disk(), "Notes.VMF: Notes[alpha, beta]\nWork.VMF: Work[alias delta, delta]\n");
}

TEST_F(TEditToolsTest, AnAliasWhoseItemIsGoneSaysSoPlainly) {
    // An old stamp, so that the moment of the deletion, which stamps the item in the trash,
    // cannot be its stamp too.
    {
        TVestamoorFile file(nullptr);
        file.SetText("Notes");
        AddNote(&file, "alpha", At(2020, 1, 1));
        AddNote(&file, "beta", At(2020, 1, 2));
        file.SaveToFile(DataFolder() + "/Notes.VMF");
    }
    Open();
    Select("beta");
    Press(Qt::Key_L, Ctrl);
    Select("beta");
    Press(Qt::Key_Delete);
    Select("alias beta");
    // With nothing to refer to, the alias shows its own text.
    EXPECT_TRUE(Memo()->toPlainText().startsWith("alias beta\n"));
    Press(Qt::Key_Return);
    Settle();
    ASSERT_EQ(boxes.Informations().size(), 1u);
    EXPECT_TRUE(boxes.Informations()[0].Message.startsWith("Объекта этой ссылки больше нет"))
        << boxes.Informations()[0].Message.toStdString();
    EXPECT_EQ(Utf8(form->CurrentItem->Title()), "alias beta");
}

TEST_F(TEditToolsTest, CtrlFAWordAndEnterShowTheHitsInTheSearchResult) {
    WriteStoreFile("Notes.VMF", "Notes", {"alpha\r\nfirst", "beta\r\nsecond", "gamma"});
    Open();
    Select("Notes");
    Press(Qt::Key_F, Ctrl);
    ASSERT_TRUE(Shown(&Bar()));
    EXPECT_EQ(QApplication::focusWidget(), Bar().edSearch);
    EXPECT_EQ(Bar().lbSearchPlace->text(), "Поиск в «Notes»");
    SearchFor("ECON");
    // One hit: the search result open with its alias, which shows the note.
    EXPECT_EQ(ResultRows(), (std::vector<std::string>{"alias beta"}));
    EXPECT_EQ(Utf8(form->CurrentItem->Title()), "alias beta");
    EXPECT_EQ(Memo()->toPlainText(), "beta\nsecond");
    EXPECT_EQ(Bar().lbSearchPlace->text(), "Найдено в «Notes»: 1 объект.");
    EXPECT_EQ(QApplication::focusWidget(), Tree());

    // The next search replaces the result; the hits are gone through with the keys.
    Bar().edSearch->setFocus();
    SearchFor("a");
    EXPECT_EQ(ResultRows(), (std::vector<std::string>{"alias alpha", "alias beta", "alias gamma"}));
    EXPECT_EQ(Memo()->toPlainText(), "alpha\nfirst");
    EXPECT_NE(Tree()->RowAccessibleName(RowOf(SearchResultTitle)).indexOf("3"), -1)
        << Tree()->RowAccessibleName(RowOf(SearchResultTitle)).toStdString();
    Press(Qt::Key_Down);
    EXPECT_EQ(Memo()->toPlainText(), "beta\nsecond");

    // Ctrl+F on a hit searches the search result itself; undo brings the earlier result back.
    Press(Qt::Key_F, Ctrl);
    EXPECT_EQ(Bar().lbSearchPlace->text(), "Поиск в «Результат поиска»");
    SearchFor("first");
    EXPECT_EQ(ResultRows(), (std::vector<std::string>{"alias alpha"}));
    Press(Qt::Key_Z, Ctrl);
    EXPECT_EQ(ResultRows(), (std::vector<std::string>{"alias alpha", "alias beta", "alias gamma"}));

    // The strip's line is painted where the left pane ends, below the tree.
    const QImage shot = form->grab().toImage();
    const QRect line =
        Bar().lbSearchPlace->geometry().translated(Bar().mapTo(form.get(), QPoint(0, 0)));
    EXPECT_GE(line.top(), Tree()->mapTo(form.get(), QPoint(0, Tree()->height())).y());
    int ink = 0;
    for (int y = line.top(); y <= line.bottom(); ++y) {
        for (int x = line.left(); x <= line.right(); ++x) {
            ink += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 20);

    // Escape closes the strip; the search result is never saved.
    QTest::keyClick(Bar().edSearch, Qt::Key_Escape);
    EXPECT_FALSE(Shown(&Bar()));
    EXPECT_FALSE(Edit().Saving().Unsaved());
}

TEST_F(TEditToolsTest, NoWordOrAWordThatNoNoteCanHoldIsToldInTheField) {
    Open();
    Select("Notes");
    Press(Qt::Key_F, Ctrl);
    SearchFor("中文");
    EXPECT_TRUE(Bar().lbSearchPlace->text().contains("Слова «中文» нет ни в одной записи"))
        << Bar().lbSearchPlace->text().toStdString();
    SearchFor("  ");
    EXPECT_EQ(Bar().lbSearchPlace->text(), "Напишите слова, которые ищете.");
    // The field keeps its own editing keys: Delete there deletes a letter, not the folder.
    QTest::keyClicks(Bar().edSearch, "ab");
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Bar().edSearch->text(), " ab");
    EXPECT_EQ(Store(), "Notes[alpha, beta]\nWork[delta]\nУдаленные[]\n");
    EXPECT_FALSE(Edit().Session().CanUndo());
    EXPECT_EQ(Result().NoteCount(), 0);
}

TEST_F(TEditToolsTest, CtrlPPrintsWhatIsShownIntoAPdfFilePageByPage) {
    std::string longText = W("Отчёт за май");
    for (int i = 1; i <= 150; ++i) {
        longText += W("\r\nСтрока ") + std::to_string(i) + W(" отчёта, ёжик и ЁЛКА");
    }
    WriteStoreFile("Long.VMF", "Long", {longText, W("../../Отчёт/\x01май")});
    Open();
    int asked = 0;
    bool cancel = false;
    QString offered;
    const std::string pdf = dir.File("printed.pdf");
    Tools().AskPrinter = [&](QPrinter& printer) {
        ++asked;
        offered = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return !cancel;
    };
    struct TCase {
        const char* Select;
        // The item whose text the pages hold.
        const char* Printed;
        bool Pages;
    };
    const TCase cases[] = {
        {"Отчёт за май", "Отчёт за май", true},
        // A folder with its notes.
        {"Notes", "Notes", false},
        // An alias prints its item.
        {"alias Отчёт за май", "Отчёт за май", true},
    };
    Select(W("Отчёт за май"));
    Press(Qt::Key_L, Ctrl);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Select);
        std::filesystem::remove(pdf);
        Select(W(c.Select));
        Press(Qt::Key_P, Ctrl);
        const std::vector<QString> pages = PdfPages(pdf);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.size() > 1, c.Pages);
        Select(W(c.Printed));
        ExpectPagesHold(pages, TPrintLayout(*form->CurrentItem).PlainText());
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(c.Printed)));
    }
    EXPECT_EQ(asked, 3);
    // The dialog offers a PDF file named after the printout in the home folder: a title never
    // leads that file into another folder.
    Select(W("../../Отчёт/\x01май"));
    Press(Qt::Key_P, Ctrl);
    EXPECT_EQ(offered, QString::fromUtf8("_.._Отчёт__май"));
    // Cancelled in the dialog, nothing is printed.
    cancel = true;
    Select(W("Отчёт за май"));
    std::filesystem::remove(pdf);
    Press(Qt::Key_P, Ctrl);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(boxes.Errors().empty());
}

TEST_F(TEditToolsTest, LoadFromFileMakesANoteOfATextOrAPictureOrSaysWhyNot) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        /// The answer to the question about characters the code page lacks; -1 for none asked.
        int Answer;
        /// The folder Work once the file was loaded; empty when nothing changed.
        const char* Work;
        /// A part of the error shown; empty for none.
        const char* Error;
        /// The copy beside the store file; empty for none.
        const char* Copy;
    };
    const std::string bmp = "BM\x36\0\0\0\0\0\0\0"s;
    const TCase cases[] = {
        {"utf8.txt", "Покупки\nхлеб\n", -1, "Work[delta, Покупки]", "", ""},
        {"cp1251.txt", W("Ёлка\r\nигрушки"), -1, "Work[delta, Ёлка]", "", ""},
        {"utf16.txt", "\xFF\xFE\x1F\x04\x38\x04\n\0"s, -1, "Work[delta, Пи]", "", ""},
        {"cat.bmp", bmp, -1, "Work[delta, img cat.bmp]", "", "cat.bmp"},
        {"chinese.txt", "Chinese 中文\n", 0, "Work[Chinese ??, delta]", "", ""},
        {"chinese.txt", "Chinese 中文\n", 1, "", "", ""},
        {"binary.dat",
         "\x7F"
         "ELF\0\1"s,
         -1, "", "не текст", ""},
        {"fake.jpg", "not a picture", -1, "", "не такой рисунок", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Answer));
        if (form) {
            form->close();
            form.reset();
            root.reset();
            WriteStoreFile("Work.VMF", "Work", {"delta"});
        }
        TTempDir files;
        const std::string path = files.Write(c.Name, c.Bytes);
        Open();
        Tools().AskFileName = [&] { return QString::fromStdString(path); };
        const std::string before = Store();
        const std::size_t errors = boxes.Errors().size();
        const std::size_t questions = boxes.Questions().size();
        if (c.Answer >= 0) {
            boxes.Answer(c.Answer);
        }
        Select("Work");
        Press(Qt::Key_O, Ctrl);
        EXPECT_EQ(boxes.Questions().size(), questions + (c.Answer >= 0 ? 1 : 0));
        if (c.Answer >= 0) {
            EXPECT_TRUE(boxes.Questions().back().Message.contains("«中» (U+4E2D) в строке 1"))
                << boxes.Questions().back().Message.toStdString();
        }
        const std::string copy = DataFolder() + "/" + c.Copy;
        if (*c.Work == '\0') {
            EXPECT_EQ(Store(), before);
            EXPECT_FALSE(Edit().Session().CanUndo());
            if (*c.Error != '\0') {
                ASSERT_EQ(boxes.Errors().size(), errors + 1);
                EXPECT_TRUE(boxes.Errors().back().contains(QString::fromUtf8(c.Error)))
                    << boxes.Errors().back().toStdString();
            }
            continue;
        }
        EXPECT_EQ(boxes.Errors().size(), errors);
        const std::string work = std::string(c.Work) + "\n";
        EXPECT_EQ(Store(), "Notes[alpha, beta]\n" + work + "Удаленные[]\n");
        SaveNow();
        EXPECT_EQ(Disk(), "Notes.VMF: Notes[alpha, beta]\nWork.VMF: " + work);
        if (*c.Copy != '\0') {
            EXPECT_EQ(TTempDir::Read(copy), c.Bytes);
        }
        // Undone, the note and the copy go; the file on the disk is what it was.
        Press(Qt::Key_Z, Ctrl);
        SaveNow();
        EXPECT_EQ(Disk(), "Notes.VMF: Notes[alpha, beta]\nWork.VMF: Work[delta]\n");
        EXPECT_FALSE(*c.Copy != '\0' && std::filesystem::exists(copy));
    }
}

TEST_F(TEditToolsTest, TheCommandsAreOnTheirKeysMenusAndButtons) {
    Open();
    const TEditActions& a = Edit().Actions();
    struct TCase {
        QAction* Action;
        QAction* MenuItem;
        const char* Keys;
        QToolButton* Button;
    };
    const TCase cases[] = {
        {a.NewAlias, form->MainMenu1->MakeAlias1, "Ctrl+L", form->Toolbars.tbE},
        {a.Search, form->MainMenu1->Find1, "Ctrl+F", form->Toolbars.tbS},
        {a.Print, form->MainMenu1->Print1, "Ctrl+P", form->Toolbars.ToolbarButton9724},
        {a.LoadFile, form->MainMenu1->Save1, "Ctrl+O", form->Toolbars.ToolbarButton972},
    };
    Select("alpha");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        EXPECT_EQ(c.Action, c.MenuItem);
        EXPECT_EQ(c.Action->shortcut(), QKeySequence(QString::fromLatin1(c.Keys)));
        EXPECT_TRUE(c.Button->isEnabled());
    }
    // At the root there is no place for an alias or a note from a file; the root is no
    // printout; an alias is chosen only where there is one.
    Select("Vestamoor");
    EXPECT_FALSE(form->Toolbars.tbE->isEnabled());
    EXPECT_FALSE(form->Toolbars.ToolbarButton972->isEnabled());
    EXPECT_FALSE(form->Toolbars.ToolbarButton9724->isEnabled());
    EXPECT_TRUE(form->Toolbars.tbS->isEnabled());
    EXPECT_FALSE(a.ShowOriginal->isEnabled());
}

// The viewer keeps the four buttons, their menu items and the keys without an action: no
// dialog opens, the store and the search result stay as they were.
TEST_F(TEditToolsTest, WithoutEditTheFourButtonsDoNothing) {
    MakeForm();
    Select("alpha");
    const std::string before = Outline(*form->StoreRoot);
    std::vector<QString> dialogs;
    // A dialog that opened would wait for the user; it is noted and closed instead.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogs.push_back(modal->windowTitle());
            modal->close();
        }
    });
    closer.start(0);
    for (QToolButton* button :
         {form->Toolbars.tbE, form->Toolbars.tbS, form->Toolbars.ToolbarButton9724,
          form->Toolbars.ToolbarButton972}) {
        button->click();
    }
    for (QAction* item :
         {form->MainMenu1->MakeAlias1, form->MainMenu1->Find1, form->MainMenu1->Print1,
          form->MainMenu1->Save1, form->MainMenu1->ShowOriginal1}) {
        item->trigger();
    }
    for (Qt::Key key : {Qt::Key_L, Qt::Key_F, Qt::Key_P, Qt::Key_O}) {
        Press(key, Ctrl);
    }
    Settle();
    closer.stop();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(form->findChildren<TSearchBar*>().empty());
    EXPECT_EQ(Outline(*form->StoreRoot), before);
    EXPECT_TRUE(boxes.Errors().empty());
    EXPECT_TRUE(boxes.Informations().empty());
}

}  // namespace
