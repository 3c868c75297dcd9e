/*
 * Builds the menu bar and keeps each menu and item in a public field, through which the main
 * window connects commands and sets ticks. The constructor runs the four builders in the order in
 * which the menus stand in the bar. Later font changes are passed on to the drop-downs by
 * `changeEvent`.
 */
#include "Main/TMainMenu.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QMenu>

#include "toolkit/TApplicationGuard.h"

namespace {

// Makes an item checkable before ticking it, since only a checkable action can show a tick, and
// returns it so that the call fits into the assignment.
QAction* Tick(QAction* action, bool checked) {
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

}  // namespace

TMainMenu::TMainMenu(QWidget* parent) : QMenuBar(parent) {
    setObjectName("MainMenu1");
    BuildFile();
    BuildEdit();
    BuildView();
    BuildHelp();
}

void TMainMenu::changeEvent(QEvent* event) {
    QMenuBar::changeEvent(event);
    // The drop-downs are windows of their own, which do not inherit the font of the menu bar;
    // they take it here, so that menu bar and menus read alike.
    if (event->type() == QEvent::FontChange) {
        // The search goes through all levels, so the submenus `Label4` and `Arrange1` take the
        // font too.
        for (QMenu* menu : findChildren<QMenu*>()) {
            menu->setFont(font());
        }
    }
}

void TMainMenu::BuildFile() {
    File1 = addMenu("File");
    // Some fields differ from their captions: `Open1` reads "New Folder" and `Save1` reads "Open".
    // Check the caption before connecting a command.
    Open1 = File1->addAction("New Folder");
    Save1 = File1->addAction("Open");
    Print1 = File1->addAction("Print");
    MoveToTrash1 = File1->addAction("Move To Trash");
    CloseWindow1 = File1->addAction("Close Window");
    File1->addSeparator();
    GetInfo1 = File1->addAction("Get Info");
    Label4 = File1->addMenu("Label");
    N1FirstLabel1 = Label4->addAction("1. First Label");
    N2SecondLabel1 = Label4->addAction("2. Second Label");
    Sharing1 = File1->addAction("Sharing...");
    Duplicate1 = File1->addAction("Duplicate");
    MakeAlias1 = File1->addAction("Make Alias");
    PutAway1 = File1->addAction("Put Away");
    File1->addSeparator();
    Find1 = File1->addAction("Find...");
    ShowOriginal1 = File1->addAction("Show Original");
    File1->addSeparator();
    PageSetup1 = File1->addAction("Page Setup...");
    PrintWindow1 = File1->addAction("Print Window...");
    File1->addSeparator();
    Exit1 = File1->addAction("Exit");
    // The default item of a menu is shown in bold.
    File1->setDefaultAction(Exit1);
    QFont bold = Exit1->font();
    bold.setBold(true);
    Exit1->setFont(bold);
}

void TMainMenu::BuildEdit() {
    Edit1 = addMenu("Edit");
    Undo1 = Edit1->addAction("Undo");
    Edit1->addSeparator();
    Cut1 = Edit1->addAction("Cut");
    Copy1 = Edit1->addAction("Copy");
    Paste1 = Edit1->addAction("Paste");
    Clear1 = Edit1->addAction("Clear");
    SelectAll1 = Edit1->addAction("Select All");
    ShowClipboard1 = Edit1->addAction("Show Clipboard");
    Edit1->addSeparator();
    // Another field that differs from its caption: this is the "Preferences..." item.
    InvertSelection1 = Edit1->addAction("Preferences...");
}

void TMainMenu::BuildView() {
    View1 = addMenu("View");
    // These three ticks are only starting values; `TMainForm::View1Click` sets them anew at each
    // opening.
    MSelectItemTimer = Tick(View1->addAction("Load IMAGES Timer"), true);
    MOffSceenDrawing = Tick(View1->addAction("OffSceen Drawing"), true);
    MFillRectonDrawing = Tick(View1->addAction("Fill Rect on Drawing"), true);
    View1->addSeparator();
    // Ticked before the connection below exists. A click then unticks it, `toggled` runs the
    // handler, and `setChecked(true)` restores the tick. That emits `toggled` once more, but the
    // second `setChecked(true)` changes nothing, so the chain ends.
    asText1 = Tick(View1->addAction("as Icons"), true);
    // "as Icons" is the only view so far; a click leaves its tick in place.
    connect(asText1, &QAction::toggled, asText1,
            [this] { TApplicationGuard::Run([this] { asText1->setChecked(true); }); });
    asButtons1 = View1->addAction("as Buttons");
    asList1 = View1->addAction("as List");
    View1->addSeparator();
    asWindow1 = View1->addAction("as Window");
    asPopupWindow1 = View1->addAction("as Pop-up Window");
    View1->addSeparator();
    CleanUp1 = View1->addAction("Clean Up");
    Arrange1 = View1->addMenu("Arrange");
    Arrange2 = Arrange1->addAction("Arrange");
    ViewOptions1 = View1->addAction("View Options...");
}

void TMainMenu::BuildHelp() {
    Help1 = addMenu("Help");
    Help2 = Help1->addAction("Help");
    Help1->addSeparator();
    About1 = Help1->addAction("About");
}
