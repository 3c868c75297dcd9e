#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <unordered_set>

class QPrinter;
class TEditActions;
class TEditMode;
class TEditSession;
class TMainForm;
class TSearchBar;
class TVMNote;
class TVMTreeView;

/// The working window's commands that reach beyond one item: "Создать ссылку", choosing an
/// alias, "Поиск в папке" with its field, "Печать объекта" through the desktop's print dialog and
/// "LoadFromFile" through its file dialog. What each does to the store is the session's
/// (`TEditSession`); this class binds the actions, asks the user what only the user can say
/// and shows the results through `TEditMode`.
class TEditTools : public QObject {
    Q_OBJECT
public:
    TEditTools(TEditMode& mode, TMainForm& form, TEditSession& session, TEditActions& actions);

    /// The actions on and off for `item`, the item shown.
    void UpdateActions(TVMNote* item);

    /// `items` are about to be deleted.
    void Forgotten(const std::unordered_set<const TVMNote*>& items);

    void NewAliasClick();
    /// Shows the field for a search in the folder of the item shown.
    void SearchClick();
    /// Searches the field's folder for `typed`, fills the search result and shows its first hit.
    void Search(const QString& typed);
    void PrintClick();
    void LoadFileClick();
    /// The alias shown is chosen: the item it refers to is selected and shown, or the user is
    /// told that it is gone.
    void ShowOriginalClick();

    TSearchBar& SearchBar() { return *bar_; }

    /// Fills in `printer` as the user chooses; false when the user cancelled. The desktop's
    /// print dialog by default; tests give their own.
    std::function<bool(QPrinter& printer)> AskPrinter;
    /// The file the user chose to load, or empty. The desktop's file dialog by default.
    std::function<QString()> AskFileName;

private:
    void BindViews();
    /// Follows the alias of `view`'s selected row once the event that chose it is over, so
    /// that the choice itself sees the rows as they were.
    void ChooseLater(TVMTreeView* view);
    void Follow(TVMNote* alias);
    /// What the commands act on for `item`: the item an alias refers to, else `item` itself.
    TVMNote* Original(TVMNote* item) const;

    TEditMode& mode_;
    TMainForm& form_;
    TEditSession& session_;
    TEditActions& actions_;
    TSearchBar* bar_;
    // The folder, or the item whose folder, the field searches.
    TVMNote* scope_ = nullptr;
};
