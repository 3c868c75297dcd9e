#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>

#include "VMEdit/TTypeAhead.h"

class QChar;
class TEditActions;
class TEditSaving;
class TEditSession;
class TEditTools;
class TMainForm;
class TStoreLoad;
class TTerminationWatch;
class TVMFolder;
class TVMNote;
class TVMTreeView;

/// The working window (`vestamoor --edit`): binds the commands of `TEditSession` to the
/// window's buttons, menus and keys (`TEditActions`), its trees (drag and drop, type-ahead)
/// and its text editor, whose changes go into the item it shows; saving runs through
/// `TEditSaving`. What the commands do is the session's; this class only shows the results.
class TEditMode : public QObject {
    Q_OBJECT
public:
    explicit TEditMode(TMainForm& form);
    ~TEditMode() override;

    /// The start of the working window: reads the data folder (`TStoreLoad`) without sample
    /// content, names in one message every file it could not read, binds the trees and the
    /// commands, and shows the item shown last.
    void FormCreate();

    /// Whether the window has the size and place it had when it last closed, from the settings.
    bool PlacedBySettings() const { return placedBySettings_; }

    /// Keeps the window's settings and saves everything; false when the window is to stay open.
    bool CanClose();

    /// The program is told to end (SIGTERM, SIGHUP, SIGINT): keeps the settings, saves
    /// everything without asking (a file another program changed is kept beside the window's,
    /// what fails is told on standard error) and ends the event loop.
    void Terminate();

    /// Shows `item` in the right pane with its own text, which the user may edit if the item is
    /// kept in a store file; the window's `ShowCurrentItem`. An alias shows the item it refers
    /// to, as the one to read and edit, while the alias stays selected; one whose item is gone
    /// shows its own text.
    void ShowItem(TVMNote& item);

    // The commands, as the actions run them.
    void NewFolderClick();
    void NewNoteClick();
    void DeleteClick();
    void DuplicateClick();
    void NoteToFolderClick();
    void CutClick();
    void CopyClick();
    void PasteClick();
    void SelectAllClick();
    void UndoClick();
    void RedoClick();
    void BackClick();
    void ForwardClick();
    void MenuBarClick();
    /// The editor's text changed.
    void Memo1Change();

    TEditSession& Session() { return *session_; }
    TEditSaving& Saving() { return *saving_; }
    TEditActions& Actions() { return *actions_; }
    /// The item whose text the editor holds, or null.
    TVMNote* EditedItem() const { return edited_; }

    /// The clock of the trees' type-ahead, in milliseconds; tests give their own.
    std::function<std::int64_t()> Clock;

    /// Shows the result of a command: the views listed anew, `shown` selected in the first one
    /// and shown; with `editTitle`, the editor takes the focus with the title selected. Null
    /// means the command was not done, and nothing changes.
    void After(TVMNote* shown, bool editTitle = false);

    /// The commands of links, the search, printing and files.
    TEditTools& Tools() { return *tools_; }

private:
    void BindActions();
    void BindViews();
    void RefreshViews(const TVMNote* reveal, const std::unordered_set<const TVMNote*>* gone);
    void Show(TVMNote* item);
    void Forgotten(const std::unordered_set<const TVMNote*>& items);
    void TypeAhead(TVMTreeView* view, QChar& key);
    TVMFolder* DropFolder(TVMTreeView* target, int x, int y) const;
    TVMNote* Dragged(QObject* source) const;
    bool EditorHasFocus() const;
    void ShowDamaged(const TStoreLoad& load) const;
    void UpdateActions();
    void UpdateCaption();

    TMainForm& form_;
    std::unique_ptr<TEditSession> session_;
    std::unique_ptr<TEditSaving> saving_;
    TEditActions* actions_ = nullptr;
    TEditTools* tools_ = nullptr;
    TTerminationWatch* termination_ = nullptr;
    TTypeAhead typeAhead_;
    QElapsedTimer elapsed_;
    TVMNote* edited_ = nullptr;
    // The editor is being filled by the window: that change is no edit of the user's.
    bool filling_ = false;
    bool placedBySettings_ = false;
};
