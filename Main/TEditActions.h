#pragma once

#include <QAction>
#include <QObject>

#include "toolkit/TApplicationGuard.h"

class QToolButton;
class TMainForm;

/// The working window's commands as actions, each with its caption, its key and its place in
/// the File and Edit menus, and the toolbar buttons that trigger them. Where the viewer's menu
/// has an item for a command ("New Folder", "Open", "Print", "Move To Trash", "Duplicate", "Make
/// Alias", "Find...", "Show Original", "Undo", "Cut", "Copy", "Paste", "Exit"), that item is the
/// command's action; the others join the menus under the hint of their toolbar button. The menus
/// get access keys. Which command each action runs is bound by `TEditMode` and `TEditTools`.
class TEditActions : public QObject {
    Q_OBJECT
public:
    explicit TEditActions(TMainForm& form);

    QAction* NewFolder;
    QAction* NewNote;
    QAction* Delete;
    QAction* Duplicate;
    QAction* NoteToFolder;
    QAction* Cut;
    QAction* Copy;
    QAction* Paste;
    QAction* SelectAll;
    QAction* Undo;
    QAction* Redo;
    QAction* Back;
    QAction* Forward;
    /// "Создать ссылку" (File → Make Alias).
    QAction* NewAlias;
    /// "Поиск в папке" (File → Find...).
    QAction* Search;
    /// "Печать объекта" (File → Print).
    QAction* Print;
    /// "LoadFromFile" (File → Open).
    QAction* LoadFile;
    /// Choosing an alias: its item is selected (File → Show Original).
    QAction* ShowOriginal;
    QAction* Exit;
    /// F10: opens the menu bar.
    QAction* MenuBar;

    /// Runs `handler` through the application guard whenever `action` is triggered.
    template <typename F>
    void Bind(QAction* action, F handler) {
        connect(action, &QAction::triggered, this, TApplicationGuard::Guarded(std::move(handler)));
    }

private:
    void BindButtons(TMainForm& form);
    static void Follow(QToolButton* button, QAction* action);
    void AddAccessKeys(TMainForm& form);
};
