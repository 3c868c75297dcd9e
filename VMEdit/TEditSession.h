#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "VM/TAliasResolver.h"
#include "VMEdit/TCommandHistory.h"
#include "VMEdit/TEditContext.h"
#include "VMEdit/TNavigationHistory.h"
#include "VMEdit/TTrashDates.h"

class TEditCommand;
class TFileNote;
class TVMFolder;
class TVestamoorFile;

/// The working window's store: the commands that change it, with undo and redo, the history
/// of shown items, and which store files changed since they were last written.
///
/// Each command is asked for with the item the window shows (or the item and the folder of a
/// drop) and answers the item to show next, or null when it may not be done there (see the
/// `Can...` calls, which say beforehand). Commands never delete an item of the store at once:
/// what leaves the tree stays with its command for undo, and goes when the command goes.
class TEditSession : public TEditContext {
public:
    /// A session over `root`, whose trash keeps `dates`. `clock` gives the moment of each
    /// command, which stamps the items that go into the trash.
    TEditSession(
        TVestamoor& root, TTrashDates dates,
        std::function<TDateTime()> clock = [] { return ::Now(); });
    ~TEditSession() override;

    TVestamoor& Root() override { return root_; }
    TTrashDates& Dates() override { return dates_; }
    TDateTime Now() override { return clock_(); }
    void Touch(const TVMNote* place) override;
    void Forget(TVMNote* item) override;

    /// Whether deleting may move items into the trash: false while the trash file could not be
    /// read, as then nothing that went into it could be saved.
    bool TrashUsable() const { return trashUsable_; }
    void SetTrashUsable(bool usable) { trashUsable_ = usable; }

    /// The folder that a new or pasted item goes into when `at` is shown: `at` when it is a
    /// folder, else the folder that holds it.
    static TVMFolder* FolderFor(TVMNote* at);

    bool CanNewFolder(TVMNote* at) const;
    bool CanNewNote(TVMNote* at) const;
    /// Whether `item` may be deleted: moved into the trash, or, inside the trash, for good.
    bool CanDelete(const TVMNote* item) const;
    /// Whether deleting `item` deletes it for good: it lies in the trash.
    bool DeletesForGood(const TVMNote* item) const;
    bool CanDuplicate(const TVMNote* item) const;
    bool CanNoteToFolder(const TVMNote* item) const;
    bool CanCut(const TVMNote* item) const;
    bool CanPaste(TVMNote* at) const;
    bool CanMove(const TVMNote* item, const TVMFolder* target) const;
    bool CanEditText(const TVMNote* item) const;
    /// Whether an alias of `item` may be made beside it: in the folder that holds it, which
    /// must take new notes.
    bool CanNewAlias(const TVMNote* item) const;
    /// Whether the folder for `at` may be searched: any folder of the store, the root too.
    bool CanSearch(TVMNote* at) const;
    /// Whether a file may become a note in the folder for `at`.
    bool CanLoadFile(TVMNote* at) const { return CanNewNote(at); }

    TVMNote* NewFolder(TVMNote* at);
    TVMNote* NewNote(TVMNote* at);
    TVMNote* Delete(TVMNote* item);
    TVMNote* Duplicate(TVMNote* item);
    TVMNote* NoteToFolder(TVMNote* item);
    TVMNote* Move(TVMNote* item, TVMFolder* target);
    /// Gives `item` the text `text` (Windows-1251, CR LF). Typing into one item is one command
    /// until `EndTyping`.
    TVMNote* EditText(TVMNote* item, const std::string& text);
    /// "Создать ссылку": an alias of `item` at the end of the folder that holds it, in the form
    /// `TAliasLink` reads; an alias of an alias refers to the item the first one does.
    TVMNote* NewAlias(TVMNote* item);
    /// "Поиск в папке": the items below the folder for `at` that hold every one of `words`
    /// (Windows-1251, `TFolderSearch::Words`) fill the search result as aliases, in the tree's
    /// order, the first `MaxAliases` of them; `found`, when given, learns how many there are.
    /// Answers the first alias, or the search result when nothing was found. Null when the
    /// search may not be made there or `words` is empty.
    TVMNote* Search(TVMNote* at, const std::vector<std::string>& words,
                    std::size_t* found = nullptr);
    /// The most hits that fill the search result: more than a person looks through, and few
    /// enough to be made at once.
    static constexpr std::size_t MaxAliases = 10'000;
    /// The file `path` read as a note for the folder for `at` (`TFileNote`, which fails with
    /// the reason a file cannot become one); null when no note may be made there.
    std::unique_ptr<TFileNote> ReadFile(const std::string& path, TVMNote* at) const;
    /// "LoadFromFile": the file read by `ReadFile` for `at` becomes a note there.
    TVMNote* LoadFile(std::unique_ptr<TFileNote> file, TVMNote* at);
    /// The item the alias `alias` refers to, or why it is gone (`TAliasResolver`).
    TAliasResolver::TResolution Resolve(const TVMNote& alias) const;
    /// Remembers `item` for the next `Paste`; nothing changes until then.
    bool Cut(TVMNote* item);
    /// Moves the item last cut into the folder for `at`.
    TVMNote* Paste(TVMNote* at);
    /// The item waiting to be pasted, or null.
    TVMNote* CutItem() const { return cut_; }

    TVMNote* Undo();
    TVMNote* Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    /// The caption of the command that undo or redo would take, or empty.
    std::string UndoCaption() const;
    std::string RedoCaption() const;
    /// Ends the typing into one item, so that the next edit is a command of its own.
    void EndTyping() { history_.EndTyping(); }
    const TCommandHistory& History() const { return history_; }

    /// `item` is shown now.
    void Shown(TVMNote* item);
    TVMNote* Back();
    TVMNote* Forward();
    bool CanBack() const;
    bool CanForward() const;
    /// Whether `item` is in the tree, so that it can be shown.
    bool IsShowable(const TVMNote* item) const;

    /// Whether the store file `file` changed since it was last written (or read).
    bool IsChanged(const TVestamoorFile* file) const;
    /// A number that grows with each change to `file`; 0 for a file unchanged since start.
    std::uint64_t Generation(const TVestamoorFile* file) const;
    /// `file` was written as it was at `generation`.
    void Saved(const TVestamoorFile* file, std::uint64_t generation);
    /// `file` counts as changed once more: its last write did not reach the disk.
    void Unsaved(const TVestamoorFile* file);

    /// The trash's own purge, which runs before the trash is written: the items it deletes are
    /// forgotten, and when a command refers to one, the commands are dropped.
    void PurgeTrash();

    /// Called after every command, undo and redo that changed a store file.
    std::function<void()> OnChanged;
    /// Called with items that are about to be deleted (or were just deleted by the trash's
    /// purge), so that nothing goes on referring to them.
    std::function<void(const std::unordered_set<const TVMNote*>& items)> OnForget;

private:
    TVMNote* Run(std::unique_ptr<TEditCommand> command);
    void Changed();

    struct TFileState {
        std::uint64_t Changed = 0;
        std::uint64_t Saved = 0;
    };

    TVestamoor& root_;
    TTrashDates dates_;
    std::function<TDateTime()> clock_;
    bool trashUsable_ = true;
    TCommandHistory history_;
    TNavigationHistory navigation_;
    TVMNote* cut_ = nullptr;
    // By the address of each file as an item, so that the entry of an item that is gone can be
    // dropped without looking at it.
    std::unordered_map<const TVMNote*, TFileState> files_;
    std::uint64_t changes_ = 0;
    bool touched_ = false;
};
