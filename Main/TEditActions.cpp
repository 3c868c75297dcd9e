/*
 * Builds the window's commands on top of the menu that already exists: it takes over menu items or
 * inserts new ones, gives them keys, then rewrites the captions and ties the toolbar buttons to
 * the actions. The constructor does all of it, and BindButtons comes last because it connects the
 * fields set before it. What a command does is not decided here. A button's click triggers its
 * action, and the action's enabled state travels back to the button.
 */
#include "Main/TEditActions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>

#include "Main/TMainForm.h"
#include "Main/TMainMenu.h"
#include "Main/TRightPane.h"
#include "toolkit/TApplicationGuard.h"

namespace {

// Returns the action, so that making it, giving it keys and storing it fit in one expression. The
// list replaces the keys the action had before.
QAction* Keyed(QAction* action, const QList<QKeySequence>& keys) {
    action->setShortcuts(keys);
    // The keys work wherever the focus is in the window, the floating tool windows included;
    // the text editor keeps its own cut, copy, paste, undo and delete, which it claims first.
    action->setShortcutContext(Qt::ApplicationShortcut);
    return action;
}

// The menu is the new action's parent and deletes it. `before` has to be an action of this same
// menu, as Qt otherwise puts the new one at the end.
QAction* Added(QMenu* menu, QAction* before, const QString& caption, const char* name) {
    auto* action = new QAction(caption, menu);
    action->setObjectName(name);
    menu->insertAction(before, action);
    return action;
}

}  // namespace

// The form becomes the QObject parent, so it deletes this object; the menu and toolbars must
// already be built.
TEditActions::TEditActions(TMainForm& form) : QObject(&form) {
    TMainMenu& menu = *form.MainMenu1;
    // The menu's member names do not tell the command: Open1 becomes "New Folder" here and Save1
    // further down becomes the "Open" that loads a file. Go by the captions set in AddAccessKeys.
    NewFolder = Keyed(menu.Open1, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)});
    NewNote = Keyed(Added(menu.File1, menu.Save1, QStringLiteral("Новая &запись"), "NewNote1"),
                    {QKeySequence(Qt::CTRL | Qt::Key_N)});
    Delete = Keyed(menu.MoveToTrash1, {QKeySequence(Qt::Key_Delete)});
    Duplicate = Keyed(menu.Duplicate1, {QKeySequence(Qt::CTRL | Qt::Key_D)});
    NoteToFolder = Keyed(Added(menu.File1, menu.MakeAlias1,
                               QStringLiteral("Сделать запись &папкой"), "NoteToFolder1"),
                         {QKeySequence(Qt::CTRL | Qt::Key_M)});
    // Back, Forward and the separator are each inserted right before Find1, so they end up in the
    // order in which they are made: Back, Forward, separator, Find.
    Back = Keyed(Added(menu.File1, menu.Find1, QStringLiteral("&Назад"), "Back1"),
                 {QKeySequence(Qt::ALT | Qt::Key_Left)});
    Forward = Keyed(Added(menu.File1, menu.Find1, QStringLiteral("&Вперед"), "Forward1"),
                    {QKeySequence(Qt::ALT | Qt::Key_Right)});
    menu.File1->insertSeparator(menu.Find1);
    NewAlias = Keyed(menu.MakeAlias1, {QKeySequence(Qt::CTRL | Qt::Key_L)});
    Search = Keyed(menu.Find1, {QKeySequence(Qt::CTRL | Qt::Key_F)});
    Print = Keyed(menu.Print1, {QKeySequence(Qt::CTRL | Qt::Key_P)});
    LoadFile = Keyed(menu.Save1, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    // Takes over the menu item as it is and gets no key.
    ShowOriginal = menu.ShowOriginal1;
    Exit = Keyed(menu.Exit1, {QKeySequence(Qt::CTRL | Qt::Key_Q)});

    Undo = Keyed(menu.Undo1, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // A menu can insert only before an entry, so Redo first lands ahead of Undo (Redo, Undo);
    // taking Undo out and putting it before Redo gives Undo, Redo, with the entries that follow
    // unmoved.
    Redo = Keyed(Added(menu.Edit1, menu.Undo1, QStringLiteral("&Redo"), "Redo1"),
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // "Redo" goes after "Undo".
    menu.Edit1->removeAction(Undo);
    // Undo is still the same action with its key, since taking it out of the menu does not delete
    // it.
    menu.Edit1->insertAction(Redo, Undo);
    Cut = Keyed(menu.Cut1, {QKeySequence(Qt::CTRL | Qt::Key_X)});
    Copy = Keyed(menu.Copy1, {QKeySequence(Qt::CTRL | Qt::Key_C)});
    Paste = Keyed(menu.Paste1, {QKeySequence(Qt::CTRL | Qt::Key_V)});
    SelectAll = Keyed(menu.SelectAll1, {QKeySequence(Qt::CTRL | Qt::Key_A)});

    MenuBar = Keyed(new QAction(this), {QKeySequence(Qt::Key_F10)});
    MenuBar->setObjectName("MenuBar1");
    // This action stands in no menu, and a shortcut works only for an action that belongs to a
    // widget, so the form takes it.
    form.addAction(MenuBar);

    AddAccessKeys(form);
    BindButtons(form);
}

// The ampersand marks the letter that picks the entry from the keyboard, R in "P&rint". Only
// captions change; the actions, their keys and their object names stay. Submenus take setTitle,
// plain items setText.
void TEditActions::AddAccessKeys(TMainForm& form) {
    TMainMenu& menu = *form.MainMenu1;
    menu.File1->setTitle(QStringLiteral("&File"));
    menu.Edit1->setTitle(QStringLiteral("&Edit"));
    menu.View1->setTitle(QStringLiteral("&View"));
    menu.Help1->setTitle(QStringLiteral("&Help"));
    menu.Open1->setText(QStringLiteral("New &Folder"));
    menu.Save1->setText(QStringLiteral("&Open"));
    menu.Print1->setText(QStringLiteral("P&rint"));
    menu.MoveToTrash1->setText(QStringLiteral("&Move To Trash"));
    menu.CloseWindow1->setText(QStringLiteral("&Close Window"));
    menu.GetInfo1->setText(QStringLiteral("&Get Info"));
    menu.Label4->setTitle(QStringLiteral("&Label"));
    menu.Sharing1->setText(QStringLiteral("S&haring..."));
    menu.Duplicate1->setText(QStringLiteral("&Duplicate"));
    menu.MakeAlias1->setText(QStringLiteral("Make &Alias"));
    menu.PutAway1->setText(QStringLiteral("P&ut Away"));
    menu.Find1->setText(QStringLiteral("F&ind..."));
    menu.ShowOriginal1->setText(QStringLiteral("Show Or&iginal"));
    menu.PageSetup1->setText(QStringLiteral("Page Se&tup..."));
    menu.PrintWindow1->setText(QStringLiteral("Print &Window..."));
    menu.Exit1->setText(QStringLiteral("E&xit"));
    menu.Undo1->setText(QStringLiteral("&Undo"));
    menu.Cut1->setText(QStringLiteral("Cu&t"));
    menu.Copy1->setText(QStringLiteral("&Copy"));
    menu.Paste1->setText(QStringLiteral("&Paste"));
    menu.Clear1->setText(QStringLiteral("Cl&ear"));
    menu.SelectAll1->setText(QStringLiteral("Select &All"));
    menu.ShowClipboard1->setText(QStringLiteral("Show Clip&board"));
    // Here too the caption differs from the member's name: InvertSelection1 reads
    // "Preferences...", and asText1 below reads "as Icons".
    menu.InvertSelection1->setText(QStringLiteral("Pre&ferences..."));
    menu.MSelectItemTimer->setText(QStringLiteral("Load &IMAGES Timer"));
    menu.MOffSceenDrawing->setText(QStringLiteral("&OffSceen Drawing"));
    menu.MFillRectonDrawing->setText(QStringLiteral("&Fill Rect on Drawing"));
    menu.asText1->setText(QStringLiteral("as &Icons"));
    menu.asButtons1->setText(QStringLiteral("as &Buttons"));
    menu.asList1->setText(QStringLiteral("as &List"));
    menu.asWindow1->setText(QStringLiteral("as &Window"));
    menu.asPopupWindow1->setText(QStringLiteral("as &Pop-up Window"));
    menu.CleanUp1->setText(QStringLiteral("&Clean Up"));
    menu.Arrange1->setTitle(QStringLiteral("&Arrange"));
    menu.Arrange2->setText(QStringLiteral("&Arrange"));
    menu.ViewOptions1->setText(QStringLiteral("View &Options..."));
    menu.Help2->setText(QStringLiteral("&Help"));
    menu.About1->setText(QStringLiteral("&About"));
}

// Several buttons may follow one action, as three do with Delete. The enabled state is copied
// whenever the action reports a change, so code that wants a button greyed sets the action and not
// the button. The button is the connection's context, which ends the link when the button is
// deleted.
void TEditActions::Follow(QToolButton* button, QAction* action) {
    // The button keeps its own picture and hint; it runs the action and is enabled with it.
    connect(button, &QToolButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action] {
        TApplicationGuard::Run([&] { button->setEnabled(action->isEnabled()); });
    });
}

void TEditActions::BindButtons(TMainForm& form) {
    TMainToolbars& bars = form.Toolbars;
    Follow(bars.ToolbarButton978, Back);
    Follow(bars.ToolbarButton977, Forward);
    Follow(bars.tbFolder, NewFolder);
    Follow(bars.ToolbarButton975, NewNote);
    Follow(bars.ToolbarButton9746, Delete);
    Follow(bars.ToolbarButton971, Delete);
    Follow(bars.tb1, Duplicate);
    Follow(bars.tbNote, NoteToFolder);
    Follow(bars.ToolbarButton9713, Undo);
    // The one button here that sits on the right pane and not on the form's toolbars, so that pane
    // must exist by now.
    Follow(form.pnDataView->ToolbarButton973, Delete);
    Follow(bars.tbE, NewAlias);
    Follow(bars.tbS, Search);
    Follow(bars.ToolbarButton9724, Print);
    Follow(bars.ToolbarButton972, LoadFile);
}
