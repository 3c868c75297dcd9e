// The window as it opens: the store it builds, its panes, menus, toolbars and tool windows.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "Main/TToolWindow.h"
#include "VM/VMTitles.h"
#include "VMTree/VMTree.h"
#include "itemimage/TVMItemImage.h"
#include "tests/Main/TMainFormFixture.h"
#include "tests/support/SampleTrees.h"

namespace {

using TTitles = std::vector<std::string>;

// The root's own folders in the order the tree lists them, after the root and the folders of any
// store files.
const TTitles SpecialFolders = {std::string(SearchResultTitle), std::string(PrinterTitle),
                                std::string(ClipboardTitle), std::string(TrashTitle)};

// Takes `a` by value, so the caller's list stays as it is and the extended copy is returned.
TTitles Concat(TTitles a, const TTitles& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TMainFormLayoutTest : public TMainFormFixture {};

TEST_F(TMainFormLayoutTest, WithoutStoreFilesTheRootShowsItsFourSpecialFolders) {
    MakeForm();
    EXPECT_TRUE(boxes.Errors().empty());
    EXPECT_EQ(form->windowTitle(), "Corvanna Test");
    EXPECT_EQ(RowTitles(form->Panel1->VMTreeView1),
              Concat({std::string(RootTitle)}, SpecialFolders));
    EXPECT_EQ(form->Panel1->VMTreeView1->ItemIndex(), 0);
    // The label counts tree rows: the root and its four folders make 5.
    EXPECT_EQ(form->Panel1->lbItemCount->text(), QString::fromUtf8("5 объектов"));
    EXPECT_EQ(form->pnDataView->Memo1->toPlainText(), "Vestamoor");
    EXPECT_EQ(form->CurrentItem, form->StoreRoot);
    EXPECT_TRUE(Shown(form->pnDataView->pnVMinfo));
    EXPECT_FALSE(Shown(form->pnDataView->pnFolder));
    EXPECT_FALSE(Shown(form->pnDataView->pnImage));
    // The tool windows' views are bound too, each with rows of its own.
    EXPECT_EQ(form->VMTreeView2->Count(), 5);
    EXPECT_EQ(form->VMTreeView3->Count(), 5);
}

// The files are written in the opposite order to the expected rows, so the order of writing cannot
// produce the result. "alpha" stands before "Beta", where a plain byte comparison of the titles
// would put the capital first.
TEST_F(TMainFormLayoutTest, EveryStoreFileBecomesATopLevelFolderBeforeTheSpecialOnes) {
    WriteStoreFile("b.VMF", "Beta", {"one"});
    WriteStoreFile("a.VMF", "alpha", {"one", "two"});
    // Has ".VMF" inside its name but not at the end, so it must add neither a row nor an error
    // box.
    WriteStoreFile("notes.txt.VMF.bak", "not a store file");
    MakeForm();
    EXPECT_TRUE(boxes.Errors().empty());
    EXPECT_EQ(RowTitles(form->Panel1->VMTreeView1),
              Concat({std::string(RootTitle), "alpha", "Beta"}, SpecialFolders));
    // The root, two store folders and four special ones make 7; the three notes in the files add
    // no rows.
    EXPECT_EQ(form->Panel1->lbItemCount->text(), QString::fromUtf8("7 объектов"));
}

TEST_F(TMainFormLayoutTest, TheSampleContentFollowsWhatTheTrashFileHeld) {
    {
        // Has to be destroyed before `MakeForm`, because its destructor writes the trash that the
        // new window is expected to find.
        TVestamoor earlier;
        AddNote(earlier.Trash(), "kept from before", Now());
    }  // the earlier root writes its trash into the test's folder
    MakeForm();
    TVMTrashFolder* trash = root->Trash();
    // The kept note comes first and the four sample notes are appended to it. `root` is the
    // window's own `StoreRoot`, taken over in `MakeForm`.
    EXPECT_EQ(NoteTexts(*trash), (TTitles{"kept from before", "wqeeewfew", "t5w 4t5",
                                          "grt wgtrgr ewfew", "wqe ttrg edew34"}));
    // An assertion rather than an expectation, because `Folders(0)` below needs a folder to exist.
    ASSERT_EQ(FolderTitles(*trash), TTitles{"Folder in Trash"});
    TVMFolder* folder = trash->Folders(0);
    EXPECT_EQ(NoteTexts(*folder), (TTitles{"oji35454353", "gt 5t t53"}));
    ASSERT_EQ(FolderTitles(*folder), TTitles{"SubFolder in Trash"});
    EXPECT_EQ(NoteTexts(*folder->Folders(0)),
              (TTitles{"wqeeewfew", "juit5w 4t5", "grt wgtrgr ewfew", "wqe ttrg edew34"}));
    EXPECT_EQ(root->SearchResult()->FolderCount(), 3);
    EXPECT_EQ(root->SearchResult()->NoteCount(), 5);
    EXPECT_EQ(root->Printer()->NoteCount(), 4);
    EXPECT_EQ(root->Clipboard()->NoteCount(), 4);
}

// An error while reading is caught within the start-up: it ends in a message box, and the window
// is still built, shown and able to handle clicks.
TEST_F(TMainFormLayoutTest, ADamagedStoreFileStopsTheStartWithOneErrorBox) {
    std::filesystem::create_directories(DataFolder());
    // 120 bytes that do not form a store. The folder is created by hand above because
    // `WriteStoreFile`, which normally does it, can only write valid files.
    dir.Write("VMFDATA/bad.VMF", std::string(80, 'x') + std::string(40, '\0'));
    MakeForm();
    ASSERT_EQ(boxes.Errors().size(), 1u);
    EXPECT_EQ(boxes.Errors()[0], "Invalid VMF file");
    // The rest of the start did not happen: no sample content and no bound views.
    EXPECT_EQ(root->Trash()->NoteCount(), 0);
    EXPECT_EQ(form->Panel1->VMTreeView1->Store(), nullptr);
    EXPECT_EQ(form->Panel1->VMTreeView1->Count(), 0);
    // The tree has no rows, yet the label says 10: a start that stops early never refreshes it
    // from the row count.
    EXPECT_EQ(form->Panel1->lbItemCount->text(), QString::fromUtf8("10 объектов"));
    EXPECT_EQ(form->pnDataView->Label1->text(), "10.03.1998  23:45");
    EXPECT_TRUE(Shown(form->pnDataView->pnVMinfo));

    // The window goes on: the item icon reports the missing selection in the error box.
    QTest::mouseClick(form->pnDataView->VMItemImage, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_EQ(boxes.Errors().size(), 2u);
    EXPECT_EQ(boxes.Errors()[1], "List index out of bounds (-1)");
    EXPECT_TRUE(boxes.Informations().empty());
}

TEST_F(TMainFormLayoutTest, TheViewMenuTicksFollowTheFlagsFillRectTheOtherWayRound) {
    MakeForm();
    TMainMenu* menu = form->MainMenu1;
    // Emitting `aboutToShow` makes the menu bring its ticks up to date as it does on opening,
    // without a popup on screen. The ticks come back in the order timer, off-screen drawing, fill
    // rect.
    const auto ticks = [&] {
        emit menu->View1->aboutToShow();
        return std::vector<bool>{menu->MSelectItemTimer->isChecked(),
                                 menu->MOffSceenDrawing->isChecked(),
                                 menu->MFillRectonDrawing->isChecked()};
    };
    // The third tick is on while `OffFillRect` is false, whereas the other two ticks equal their
    // flags.
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(form->Panel1->VMTreeView1->OffFillRect());

    menu->MFillRectonDrawing->trigger();
    EXPECT_TRUE(form->Panel1->VMTreeView1->OffFillRect());
    menu->MOffSceenDrawing->trigger();
    menu->MSelectItemTimer->trigger();
    EXPECT_FALSE(form->UseSelectItemTimer);
    // Each item was triggered once, so all three ticks are off, although `OffFillRect` is now true
    // and the other two flags are false.
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));
    // Only the first tree view follows the View menu.
    EXPECT_FALSE(form->Panel1->VMTreeView1->OffScreen());
    EXPECT_TRUE(form->VMTreeView2->OffScreen());
    EXPECT_TRUE(form->VMTreeView3->OffScreen());
    EXPECT_FALSE(form->VMTreeView2->OffFillRect());

    // "as Icons" keeps its tick.
    menu->asText1->trigger();
    EXPECT_TRUE(menu->asText1->isChecked());
}

TEST_F(TMainFormLayoutTest, ThePopupTicksWhatIsVisibleAndItsItemsToggleIt) {
    MakeForm();
    const auto ticks = [&] {
        // Each call to `createPopupMenu` hands over a new menu, which the caller has to delete.
        // The ticks are collected in menu order without the separators.
        std::unique_ptr<QMenu> popup(form->createPopupMenu());
        std::vector<bool> result;
        for (QAction* action : popup->actions()) {
            if (!action->isSeparator()) {
                result.push_back(action->isChecked());
            }
        }
        return result;
    };
    // Position 1 belongs to `miCommands` and position 3 to `miTree1`. Triggering both turns this
    // into true, false, true, true, false.
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, true, false, false}));

    form->miTree1->trigger();
    form->miCommands->trigger();
    EXPECT_TRUE(form->tbTree1->isVisible());
    EXPECT_TRUE(form->tbTree1->isFloating());
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false, true, true, false}));

    // Closing the tool window with its own close button unticks its item.
    form->tbTree1->close();
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false, true, false, false}));
    form->miTree1->trigger();
    EXPECT_TRUE(form->tbTree1->isVisible());
    // Closing only hides the tool window: once reopened it still holds the same tree view.
    EXPECT_EQ(form->tbTree1->widget(), form->VMTreeView3);

    // A right click on a toolbar or a tool window opens the popup.
    for (QWidget* widget :
         {static_cast<QWidget*>(form->Toolbars.tbMain), static_cast<QWidget*>(form->tbTree1)}) {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                widget->mapToGlobal(QPoint(5, 5)));
        // `sendEvent` returns after the handler has run, so the popup has to be opened without
        // blocking; a menu run with its own event loop would hold the test here.
        QApplication::sendEvent(widget, &click);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->objectName(), "ToolbarPopupMenu");
        popup->close();
    }
    EXPECT_EQ(form->VMTreeView3->Store(), form->StoreRoot);
}

// The sizes are those of the tree views inside the tool windows, so the frames and title bars do
// not count.
TEST_F(TMainFormLayoutTest, ToolWindowsStartHiddenAndFloatingWithTheirClientSizes) {
    MakeForm();
    EXPECT_FALSE(form->tbTree1->isVisible());
    EXPECT_FALSE(form->tbTree2->isVisible());
    form->miTree1->trigger();
    form->miTree2->trigger();
    // The floating windows are laid out once the window system has shown them; the checks
    // below say what differs when that does not happen.
    (void)QTest::qWaitFor([&] {
        return form->VMTreeView3->size() == QSize(209, 201) &&
               form->VMTreeView2->size() == QSize(201, 73);
    });
    EXPECT_EQ(form->VMTreeView3->size(), QSize(209, 201));
    EXPECT_EQ(form->VMTreeView2->size(), QSize(201, 73));
}

// With wrapping on, no line is wider than the editor, so the horizontal bar is off; without it the
// bar is always there. The vertical bar stays on in both modes, and the second click checks that
// the way back restores the first state.
TEST_F(TMainFormLayoutTest, WordWrapDecidesTheEditorsScrollBars) {
    MakeForm();
    QPlainTextEdit* memo = form->pnDataView->Memo1;
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QTest::mouseClick(form->pnDataView->cbWordWrap, Qt::LeftButton, {}, QPoint(6, 7));
    EXPECT_FALSE(form->pnDataView->cbWordWrap->isChecked());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QTest::mouseClick(form->pnDataView->cbWordWrap, Qt::LeftButton, {}, QPoint(6, 7));
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// The label is kept 89 pixels narrower than the pane: 273 gives 184, and 200 gives 111.
TEST_F(TMainFormLayoutTest, TheCountLabelFollowsTheLeftPanesWidth) {
    MakeForm();
    EXPECT_EQ(form->Panel1->width(), 273);
    EXPECT_EQ(form->Panel1->Panel6->width(), 273);
    EXPECT_EQ(form->Panel1->lbItemCount->width(), 184);
    // The sizes need not add up to the splitter's width. `QSplitter` shares out the difference,
    // and the left pane is expected to come out at exactly 200.
    form->Splitter1->setSizes({200, 400});
    EXPECT_EQ(form->Panel1->lbItemCount->width(), 200 - 89);
    // The left pane never gets narrower than 30 pixels.
    form->Splitter1->setSizes({5, 600});
    EXPECT_EQ(form->Panel1->width(), 30);
}

TEST_F(TMainFormLayoutTest, TheEditorsClipboardButtonsCutCopyAndPaste) {
    MakeForm();
    QPlainTextEdit* memo = form->pnDataView->Memo1;
    memo->setPlainText("abcdef");
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(1);
    // Selects positions 1 to 3, the "bc" that the cut removes. `textCursor` returns a copy, so the
    // selection reaches the editor only through `setTextCursor`.
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);

    form->Toolbars.ToolbarButton9711->click();  // the first "Копировать в буфер" cuts
    EXPECT_EQ(memo->toPlainText(), "adef");
    cursor = memo->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    form->Toolbars.ToolbarButton9710->click();  // the second copies
    EXPECT_EQ(memo->toPlainText(), "adef");
    // Moving without `KeepAnchor` drops the selection, so the paste inserts at the end instead of
    // replacing the "a".
    cursor.setPosition(4);
    memo->setTextCursor(cursor);
    form->Toolbars.ToolbarButton979->click();
    // The pasted "a" shows that the copy replaced the earlier cut on the clipboard; otherwise the
    // text would be "adefbc".
    EXPECT_EQ(memo->toPlainText(), "adefa");
}

// Checks position as well as docking area, since toolbars in the top area could still be spread
// over several rows.
TEST_F(TMainFormLayoutTest, ToolbarsAreDockedInTheTopRowWithTheirButtonsAndHints) {
    MakeForm();
    TMainToolbars& t = form->Toolbars;
    for (QToolBar* toolbar : {t.tbMain, t.tbCommands, t.tbEdit}) {
        EXPECT_EQ(form->toolBarArea(toolbar), Qt::TopToolBarArea);
        EXPECT_TRUE(toolbar->isMovable());
        EXPECT_TRUE(toolbar->isFloatable());
        EXPECT_EQ(toolbar->allowedAreas(), Qt::AllToolBarAreas);
    }
    EXPECT_EQ(t.tbMain->windowTitle(), QString::fromUtf8("Главная"));
    EXPECT_EQ(t.tbCommands->windowTitle(), QString::fromUtf8("Команды"));
    EXPECT_EQ(t.tbEdit->windowTitle(), QString::fromUtf8("Папки"));
    // One row: the toolbars stand side by side in the order given.
    EXPECT_EQ(t.tbMain->y(), t.tbEdit->y());
    // Equal heights alone would allow any order, so the left edges have to increase from `tbMain`
    // through `tbCommands` to `tbEdit`.
    EXPECT_LT(t.tbMain->x(), t.tbCommands->x());
    EXPECT_LT(t.tbCommands->x(), t.tbEdit->x());
    EXPECT_EQ(t.tbS->toolTip(), QString::fromUtf8("Поиск в папке"));
    EXPECT_EQ(t.tbFolder->size(), QSize(35, 35));
    EXPECT_EQ(t.tbFolder->iconSize(), QSize(24, 24));
    EXPECT_EQ(t.ToolbarButton978->iconSize(), QSize(16, 16));
    EXPECT_EQ(t.ToolbarButton979->iconSize(), QSize(24, 23));
}

}  // namespace
