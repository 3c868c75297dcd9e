/*
 * Joins the main window to an editing session: FormCreate reads the store, builds session, saving,
 * actions and tools, and links them by callbacks. A menu or toolbar command reaches a Click
 * method, which mostly asks the session to act on the form's current item and gives the resulting
 * item to After, which refreshes the trees and shows it. Typing takes another path, through
 * Memo1Change into the note held in edited_. The flag filling_ keeps the program's own changes of
 * the editor from counting as typing. Closing and termination both store the window settings
 * before they save.
 */
#include "Main/TEditMode.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "Main/StampText.h"
#include "Main/TEditActions.h"
#include "Main/TEditSaving.h"
#include "Main/TEditTools.h"
#include "Main/TLeftPane.h"
#include "Main/TMainForm.h"
#include "Main/TRightPane.h"
#include "Main/TTerminationWatch.h"
#include "Main/TWindowSettings.h"
#include "VM/VM.h"
#include "VMEdit/ItemLocation.h"
#include "VMEdit/TEditSession.h"
#include "VMEdit/TEditorText.h"
#include "VMEdit/TStoreLoad.h"
#include "VMTree/VMTree.h"
#include "toolkit/TApplicationGuard.h"
#include "toolkit/TErrorBox.h"
#include "toolkit/TPlainTextFill.h"
#include "toolkit/TQuestionBox.h"

TEditMode::TEditMode(TMainForm& form) : QObject(&form), form_(form) {
    elapsed_.start();
    // Type-ahead takes its time from this callable, in milliseconds since construction; the timer
    // has to be started before it is read.
    Clock = [this] { return elapsed_.elapsed(); };
}

TEditMode::~TEditMode() {
    if (session_) {
        // Both callbacks capture this object and use saving_, so they are cut off before saving_
        // goes.
        session_->OnForget = nullptr;
        session_->OnChanged = nullptr;
    }
    // Saving holds a reference to the session, so it is destroyed explicitly while the session
    // still exists.
    saving_.reset();
}

void TEditMode::FormCreate() {
    TStoreLoad load = TStoreLoad::Read(form_.DataFolder());
    // The form holds the root as a plain pointer from here on, and the session below is built on
    // it, so this has to come first.
    form_.StoreRoot = load.Root.release();
    // The dates are moved out of `load`; the rest of it is still used for saving and for the
    // report at the end.
    session_ = std::make_unique<TEditSession>(*form_.StoreRoot, std::move(load.Dates));
    session_->SetTrashUsable(!load.TrashDamaged);
    saving_ = std::make_unique<TEditSaving>(*session_, load, this);
    // Set only now, because the callback uses saving_, which did not exist a moment ago.
    session_->OnChanged = [this] { saving_->Changed(); };
    session_->OnForget = [this](const std::unordered_set<const TVMNote*>& items) {
        Forgotten(items);
    };
    // This callback reaches actions_ and tools_ through UpdateActions, and both are made only
    // further down.
    saving_->OnStoreChanged = [this] {
        RefreshViews(nullptr, nullptr);
        UpdateActions();
    };
    saving_->OnStateChanged = [this] { UpdateCaption(); };
    actions_ = new TEditActions(form_);
    BindActions();
    BindViews();
    tools_ = new TEditTools(*this, form_, *session_, *actions_);

    TVMTreeView* view = form_.Panel1->VMTreeView1;
    for (TVMTreeView* each : {view, form_.VMTreeView2, form_.VMTreeView3}) {
        each->SetStore(form_.StoreRoot);
    }
    placedBySettings_ = TWindowSettings::Restore(form_);
    // When the lookup ends at the root itself there is no item to reveal, and the refresh is left
    // out.
    TVMNote* last = FindLocation(*form_.StoreRoot, TWindowSettings::LastItem(form_.DataFolder()));
    if (last != form_.StoreRoot) {
        RefreshViews(last, nullptr);
    }
    // Nobody has clicked yet, so the form's two handlers are called by hand for the first tree.
    form_.VMTreeView1Click(view);
    form_.VMTreeView1Choice(view, 0);
    UpdateCaption();
    // Made after everything Terminate uses, above all saving_. The report on damaged files comes
    // last, when the window is fully wired.
    termination_ = new TTerminationWatch([this] { Terminate(); }, this);
    ShowDamaged(load);
}

void TEditMode::BindActions() {
    TEditActions& a = *actions_;
    a.Bind(a.NewFolder, [this] { NewFolderClick(); });
    a.Bind(a.NewNote, [this] { NewNoteClick(); });
    a.Bind(a.Delete, [this] { DeleteClick(); });
    a.Bind(a.Duplicate, [this] { DuplicateClick(); });
    a.Bind(a.NoteToFolder, [this] { NoteToFolderClick(); });
    a.Bind(a.Cut, [this] { CutClick(); });
    a.Bind(a.Copy, [this] { CopyClick(); });
    a.Bind(a.Paste, [this] { PasteClick(); });
    a.Bind(a.SelectAll, [this] { SelectAllClick(); });
    a.Bind(a.Undo, [this] { UndoClick(); });
    a.Bind(a.Redo, [this] { RedoClick(); });
    a.Bind(a.Back, [this] { BackClick(); });
    a.Bind(a.Forward, [this] { ForwardClick(); });
    a.Bind(a.MenuBar, [this] { MenuBarClick(); });
    QPlainTextEdit* memo = form_.pnDataView->Memo1;
    // textChanged also fires when the program itself sets the text; Memo1Change tells the two
    // apart by filling_.
    connect(memo, &QPlainTextEdit::textChanged, this,
            TApplicationGuard::Guarded([this] { Memo1Change(); }));
}

void TEditMode::BindViews() {
    // The three trees share the same handlers: `source` tells where the drag began and `sender`
    // where it is now, so an item can be dragged from one tree to another.
    for (TVMTreeView* view : {form_.Panel1->VMTreeView1, form_.VMTreeView2, form_.VMTreeView3}) {
        view->SetDragRows(true);
        view->OnDragOver = [this](QObject* sender, QObject* source, int x, int y, TDragState,
                                  bool& accept) {
            // Set before the guarded code, so the answer stays no if that code does not reach its
            // last line.
            accept = false;
            TApplicationGuard::Run([&] {
                const TVMNote* dragged = Dragged(source);
                TVMFolder* folder = DropFolder(qobject_cast<TVMTreeView*>(sender), x, y);
                accept = dragged != nullptr && session_->CanMove(dragged, folder);
            });
        };
        view->OnDragDrop = [this](QObject* sender, QObject* source, int x, int y) {
            TApplicationGuard::Run([&] {
                TVMNote* dragged = Dragged(source);
                TVMFolder* folder = DropFolder(qobject_cast<TVMTreeView*>(sender), x, y);
                if (dragged != nullptr) {
                    After(session_->Move(dragged, folder));
                }
            });
        };
        view->OnKeyPress = [this, view](QObject*, QChar& key) {
            TApplicationGuard::Run([&] { TypeAhead(view, key); });
        };
    }
}

// Null when the drag did not start in a tree view, which both drag handlers take as nothing to
// move.
TVMNote* TEditMode::Dragged(QObject* source) const {
    auto* view = qobject_cast<TVMTreeView*>(source);
    return view != nullptr ? view->DraggedItem() : nullptr;
}

// Null when the point lies on no row; otherwise the session picks the folder that goes with the
// row's item. The callers hand the result on to CanMove or Move as it is.
TVMFolder* TEditMode::DropFolder(TVMTreeView* target, int x, int y) const {
    if (target == nullptr) {
        return nullptr;
    }
    const int row = target->ItemAtPos(TPoint{x, y}, true);
    return row < 0 ? nullptr : TEditSession::FolderFor(target->ItemAt(row));
}

// Keys that print nothing, and keys in an empty tree, go back unchanged. A printable key is used
// up here even if no title matches.
void TEditMode::TypeAhead(TVMTreeView* view, QChar& key) {
    if (key.isNull() || !key.isPrint() || view->Count() == 0) {
        return;
    }
    const int row = typeAhead_.Type(QString(key), Clock(), view->ItemIndex(), view->Count(),
                                    [view](int r) { return view->ItemAt(r)->Title(); });
    // Leaves the caller no character to act on a second time.
    key = QChar();
    // A negative row means no match. The click handler runs only when the selection really moves,
    // so further letters that fit the same row do not show it again.
    if (row >= 0 && row != view->ItemIndex()) {
        view->SetItemIndex(row);
        form_.VMTreeView1Click(view);
    }
}

// Only the first tree is asked to reveal an item; the other two just refresh. `gone` holds the
// items about to vanish, or is null when there are none.
void TEditMode::RefreshViews(const TVMNote* reveal,
                             const std::unordered_set<const TVMNote*>* gone) {
    form_.Panel1->VMTreeView1->Refresh(reveal, gone);
    form_.VMTreeView2->Refresh(nullptr, gone);
    form_.VMTreeView3->Refresh(nullptr, gone);
    form_.VMTreeView1Choice(form_.Panel1->VMTreeView1, 0);
}

// The session calls this for items that must no longer be referred to. Each holder of plain
// pointers lets go of them: saver, tools, the form's current item, the edited note and the trees.
// A new field that keeps an item pointer has to be cleared here too.
void TEditMode::Forgotten(const std::unordered_set<const TVMNote*>& items) {
    saving_->Saver().Forgotten(items);
    tools_->Forgotten(items);
    if (items.contains(form_.CurrentItem)) {
        form_.CurrentItem = nullptr;
    }
    if (items.contains(edited_)) {
        edited_ = nullptr;
    }
    // Comes after the pointers are cleared, because it also runs the form's choice handler.
    RefreshViews(nullptr, &items);
}

void TEditMode::Show(TVMNote* item) {
    form_.CurrentItem = item;
    form_.ShowCurrentItem();
}

// The common end of the commands. Null means there is no item to show, so the trees stay as they
// are and only the actions are brought up to date. Otherwise the trees are refreshed first and the
// item is shown after.
void TEditMode::After(TVMNote* shown, bool editTitle) {
    if (shown == nullptr) {
        UpdateActions();
        return;
    }
    RefreshViews(shown, nullptr);
    Show(shown);
    if (editTitle) {
        QPlainTextEdit* memo = form_.pnDataView->Memo1;
        memo->setFocus();
        // Selects the whole first line, the new item's title, so that the first key typed replaces
        // it.
        QTextCursor cursor(memo->document()->firstBlock());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
    }
}

void TEditMode::ShowItem(TVMNote& item) {
    TVMNote* shown = &item;
    // An alias shows and edits its original; if that cannot be found, the alias itself is shown.
    if (TAliasLink::IsAlias(item)) {
        if (TVMNote* original = session_->Resolve(item).Item) {
            shown = original;
        }
    }
    // Showing the same item again leaves the run of typing open; only a change to another item
    // ends it.
    if (shown != edited_) {
        session_->EndTyping();
    }
    // A long text goes into the editor a piece at a time. Until its last piece is in, what the
    // editor holds is no edit of the user's, and the user cannot type: a change made among the
    // pieces would be taken for the whole text and cut the note short.
    TPlainTextFill& fill = form_.pnDataView->MemoFill();
    QPlainTextEdit* memo = form_.pnDataView->Memo1;
    // A callback left from the item shown before must not fire during the new fill, where it would
    // lower filling_ too early.
    fill.OnDone = nullptr;
    // Raised before the text changes: edited_ still points to the previous note at that moment,
    // and without the flag Memo1Change would write the new item's text into it.
    filling_ = true;
    form_.pnDataView->ShowItem(*shown, true);
    edited_ = shown;
    if (fill.Done()) {
        filling_ = false;
        memo->setReadOnly(!session_->CanEditText(shown));
    } else {
        memo->setReadOnly(true);
        fill.OnDone = [this, memo] {
            filling_ = false;
            // Reads edited_ when the fill ends instead of keeping `shown`, since Forgotten may
            // have cleared it in the meantime.
            memo->setReadOnly(edited_ == nullptr || !session_->CanEditText(edited_));
        };
    }
    // The session is told of the item that was chosen, the alias and not its original.
    session_->Shown(&item);
    UpdateActions();
}

// Runs at each change of the editor's text and passes the whole text to the session, provided the
// change is the user's and the note may be edited.
void TEditMode::Memo1Change() {
    if (filling_ || edited_ == nullptr || !session_->CanEditText(edited_)) {
        return;
    }
    QPlainTextEdit* memo = form_.pnDataView->Memo1;
    bool replaced = false;
    const std::string text = TEditorText::ToStore(memo->document()->toRawText(), &replaced);
    TVMNote* item = edited_;
    // Null means the session made no edit, so there is nothing to redraw.
    if (session_->EditText(item, text) == nullptr) {
        return;
    }
    if (replaced) {
        // The editor shows what the store keeps: a character the code page lacks became "?".
        const int position = memo->textCursor().position();
        filling_ = true;
        memo->setPlainText(TEditorText::ToEditor(item->Text()));
        filling_ = false;
        QTextCursor cursor = memo->textCursor();
        // setPlainText puts the cursor at the start, so the old place is restored. The count
        // includes the final paragraph mark: five characters count as six, and the last valid
        // position is 5.
        cursor.setPosition(std::min(position, memo->document()->characterCount() - 1));
        memo->setTextCursor(cursor);
    }
    form_.pnDataView->Label1->setText(StampText(item->Stamp()));
    form_.pnDataView->Label1->adjustSize();
    // Typing adds or removes no rows, so repainting is enough and the costlier Refresh is left
    // out.
    for (TVMTreeView* view : {form_.Panel1->VMTreeView1, form_.VMTreeView2, form_.VMTreeView3}) {
        view->viewport()->update();
    }
    UpdateActions();
}

// Cut, Copy and Paste ask this first, so that one key serves the text while the editor has the
// focus and the tree's item otherwise.
bool TEditMode::EditorHasFocus() const {
    return QApplication::focusWidget() == form_.pnDataView->Memo1;
}

void TEditMode::NewFolderClick() {
    After(session_->NewFolder(form_.CurrentItem), true);
}

void TEditMode::NewNoteClick() {
    After(session_->NewNote(form_.CurrentItem), true);
}

void TEditMode::DeleteClick() {
    TVMNote* item = form_.CurrentItem;
    if (!session_->CanDelete(item)) {
        return;
    }
    // Only a deletion that cannot be taken back from the trash asks first. Answer 0 is the first
    // button, «Удалить»; every other answer leaves the item alone.
    if (session_->DeletesForGood(item)) {
        const int answer =
            TQuestionBox::Ask(QStringLiteral("Vestamoor"),
                              QStringLiteral("«%1» лежит в корзине. Удалить навсегда?")
                                  .arg(TEditorText::ToEditor(item->Title())),
                              {QStringLiteral("Удалить"), QStringLiteral("Отмена")}, 1);
        if (answer != 0) {
            return;
        }
    }
    After(session_->Delete(item));
}

void TEditMode::DuplicateClick() {
    After(session_->Duplicate(form_.CurrentItem));
}

void TEditMode::NoteToFolderClick() {
    After(session_->NoteToFolder(form_.CurrentItem));
}

void TEditMode::CutClick() {
    if (EditorHasFocus()) {
        form_.pnDataView->Memo1->cut();
        return;
    }
    session_->Cut(form_.CurrentItem);
    // No After here: cutting gives no new item to show, so only the actions are updated.
    UpdateActions();
}

void TEditMode::CopyClick() {
    if (EditorHasFocus()) {
        form_.pnDataView->Memo1->copy();
        return;
    }
    // Outside the editor the item's text goes to the system clipboard; unlike Cut and Paste, this
    // does not involve the session.
    if (form_.CurrentItem != nullptr) {
        QGuiApplication::clipboard()->setText(TEditorText::ToEditor(form_.CurrentItem->Text()));
    }
}

void TEditMode::PasteClick() {
    if (EditorHasFocus()) {
        form_.pnDataView->Memo1->paste();
        return;
    }
    After(session_->Paste(form_.CurrentItem));
}

void TEditMode::SelectAllClick() {
    // Works from anywhere in the window. With the focus in the editor, a Cut or Copy that follows
    // acts on the selected text.
    form_.pnDataView->Memo1->setFocus();
    form_.pnDataView->Memo1->selectAll();
}

void TEditMode::UndoClick() {
    After(session_->Undo());
}

void TEditMode::RedoClick() {
    After(session_->Redo());
}

void TEditMode::BackClick() {
    After(session_->Back());
}

void TEditMode::ForwardClick() {
    After(session_->Forward());
}

void TEditMode::MenuBarClick() {
    form_.menuBar()->setActiveAction(form_.MainMenu1->File1->menuAction());
}

// Asks the session about each command for the current item, which may be null. Cut, Copy, Paste
// and Select All are not set here; their handlers look at the focus instead. The toolbar buttons
// follow by themselves through the actions.
void TEditMode::UpdateActions() {
    TEditActions& a = *actions_;
    TVMNote* item = form_.CurrentItem;
    a.NewFolder->setEnabled(session_->CanNewFolder(item));
    a.NewNote->setEnabled(session_->CanNewNote(item));
    a.Delete->setEnabled(session_->CanDelete(item));
    a.Duplicate->setEnabled(session_->CanDuplicate(item));
    a.NoteToFolder->setEnabled(session_->CanNoteToFolder(item));
    a.Undo->setEnabled(session_->CanUndo());
    a.Redo->setEnabled(session_->CanRedo());
    a.Back->setEnabled(session_->CanBack());
    a.Forward->setEnabled(session_->CanForward());
    tools_->UpdateActions(item);
}

void TEditMode::UpdateCaption() {
    // "[*]" is Qt's placeholder for the mark of unsaved changes; setWindowModified shows or hides
    // it, so it has to stay in the title.
    form_.setWindowTitle(QStringLiteral("Corvanna Test — правка: %1[*]")
                             .arg(QFile::decodeName(form_.DataFolder().c_str())));
    form_.setWindowModified(saving_->Unsaved());
}

void TEditMode::ShowDamaged(const TStoreLoad& load) const {
    if (load.Damaged.empty()) {
        return;
    }
    QString message =
        QStringLiteral("Эти файлы не удалось прочитать. Окно их не показывает и не записывает:\n");
    for (const TStoreLoad::TDamagedFile& file : load.Damaged) {
        message += QStringLiteral("\n%1: %2")
                       .arg(QFile::decodeName(file.FileName.c_str()),
                            QString::fromStdString(file.Message));
    }
    message += QStringLiteral(
        "\n\n«vmf check ФАЙЛ» показывает, где файл повреждён, а «vmf salvage ФАЙЛ НОВЫЙ.VMF» "
        "сохраняет в новый файл всё, что в нём читается.");
    // Matches SetTrashUsable in FormCreate, which tells the session the same.
    if (load.TrashDamaged) {
        message += QStringLiteral("\nПока корзина не читается, удалять в неё нельзя.");
    }
    TErrorBox::Show(message);
}

void TEditMode::Terminate() {
    // Prefers the edited note, which for an alias is its original, and falls back on the current
    // item when none is being edited.
    TWindowSettings::Save(form_, edited_ != nullptr ? edited_ : form_.CurrentItem);
    saving_->SaveAtEnd();
    // Saving comes first, as quit ends the event loop.
    QCoreApplication::quit();
}

bool TEditMode::CanClose() {
    TWindowSettings::Save(form_, edited_ != nullptr ? edited_ : form_.CurrentItem);
    // Unlike Terminate, this lets the saving decide: its result tells the caller whether the
    // window may close.
    return saving_->SaveAtClose();
}
