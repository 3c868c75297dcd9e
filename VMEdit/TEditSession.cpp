/*
 * Checks each request of the window against the rules of the store, wraps an allowed one in a
 * command and passes it to the history through Run. Commands call back into Touch, which numbers
 * the changes of store files, and into Forget, which drops pointers to items about to die. The
 * saving side compares those numbers through Generation, Saved and IsChanged. Items taken out by
 * undo stay alive in their commands, so navigation and paste first ask whether an item still hangs
 * below the root.
 */
#include "VMEdit/TEditSession.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "VM/TAliasLink.h"
#include "VM/TVMSearchFolder.h"
#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VM/TWordMatcher.h"
#include "VMEdit/ItemWalk.h"
#include "VMEdit/StoreRules.h"
#include "VMEdit/TDestroyCommand.h"
#include "VMEdit/TDuplicateCommand.h"
#include "VMEdit/TEditTextCommand.h"
#include "VMEdit/TEditorText.h"
#include "VMEdit/TFileNote.h"
#include "VMEdit/TFolderSearch.h"
#include "VMEdit/TLoadFileCommand.h"
#include "VMEdit/TMoveCommand.h"
#include "VMEdit/TNewItemCommand.h"
#include "VMEdit/TNoteToFolderCommand.h"
#include "VMEdit/TSearchCommand.h"

namespace {

// Counts the trash folder itself as well as what IsInTrash reports, so a move onto the trash obeys
// the same rule as a move below it.
bool IsTrashPlace(const TVMNote* place) {
    return dynamic_cast<const TVMTrashFolder*>(place) != nullptr || IsInTrash(place);
}

std::string StoreText(const char* utf8) {
    return TEditorText::ToStore(QString::fromUtf8(utf8));
}

}  // namespace

TEditSession::TEditSession(TVestamoor& root, TTrashDates dates, std::function<TDateTime()> clock)
    : root_(root), dates_(std::move(dates)), clock_(std::move(clock)) {}

// The commands go before the maps that their held items are forgotten from.
TEditSession::~TEditSession() {
    // Members are destroyed in reverse order of declaration, which would take files_ and
    // navigation_ before history_.
    history_.Clear();
}

// One counter serves all files, so numbers grow but need not be consecutive for one file: touching
// A, B and A again from 4 gives A 5, B 6, A 7. A place that belongs to no store file changes
// nothing and does not lead to OnChanged.
void TEditSession::Touch(const TVMNote* place) {
    if (TVestamoorFile* file = StoreFileOf(place)) {
        files_[file].Changed = ++changes_;
        touched_ = true;
    }
}

void TEditSession::Forget(TVMNote* item) {
    // The addresses are gathered while the subtree can still be walked; the maps, the navigation
    // and the cut item are then cleared by address alone.
    std::unordered_set<const TVMNote*> gone;
    WalkItems(item, [&](TVMNote* each) { gone.insert(each); });
    dates_.ForgetAll(item);
    for (const TVMNote* each : gone) {
        files_.erase(each);
    }
    navigation_.Forget(gone);
    if (gone.contains(cut_)) {
        cut_ = nullptr;
    }
    if (OnForget) {
        OnForget(gone);
    }
}

TVMFolder* TEditSession::FolderFor(TVMNote* at) {
    if (at == nullptr) {
        return nullptr;
    }
    if (auto* folder = dynamic_cast<TVMFolder*>(at)) {
        return folder;
    }
    return at->Parent();
}

bool TEditSession::CanNewFolder(TVMNote* at) const {
    return RootOf(at) == &root_ && CanCreateIn(FolderFor(at), true);
}

bool TEditSession::CanNewNote(TVMNote* at) const {
    return RootOf(at) == &root_ && CanCreateIn(FolderFor(at), false);
}

bool TEditSession::CanDelete(const TVMNote* item) const {
    if (!IsEditable(item) || RootOf(item) != &root_) {
        return false;
    }
    // Outside the trash the item has to be moved there, so the trash must exist and be usable;
    // inside it neither matters.
    return DeletesForGood(item) || (trashUsable_ && root_.Trash() != nullptr);
}

bool TEditSession::DeletesForGood(const TVMNote* item) const {
    return IsInTrash(item);
}

bool TEditSession::CanDuplicate(const TVMNote* item) const {
    return IsEditable(item) && RootOf(item) == &root_;
}

bool TEditSession::CanNoteToFolder(const TVMNote* item) const {
    return CanDuplicate(item) && dynamic_cast<const TVMFolder*>(item) == nullptr;
}

bool TEditSession::CanCut(const TVMNote* item) const {
    return CanDuplicate(item);
}

bool TEditSession::CanPaste(TVMNote* at) const {
    // An undo can take the cut item out of the tree while cut_ still points to it. It then lives
    // in its command and cannot be pasted until a redo brings it back.
    return cut_ != nullptr && IsShowable(cut_) && CanMove(cut_, FolderFor(at));
}

bool TEditSession::CanMove(const TVMNote* item, const TVMFolder* target) const {
    if (RootOf(item) != &root_ || !CanMoveInto(item, target)) {
        return false;
    }
    // Moves between ordinary folders stay allowed while the trash is unusable; those into it are
    // refused.
    return trashUsable_ || !IsTrashPlace(target);
}

bool TEditSession::CanEditText(const TVMNote* item) const {
    return IsEditable(item) && RootOf(item) == &root_;
}

bool TEditSession::CanNewAlias(const TVMNote* item) const {
    // Asks about the parent and not FolderFor, as an alias of a folder goes beside the folder, not
    // into it.
    return item != nullptr && RootOf(item) == &root_ && !IsFixedFolder(item) &&
           CanCreateIn(item->Parent(), false);
}

bool TEditSession::CanSearch(TVMNote* at) const {
    return RootOf(at) == &root_ && FolderFor(at) != nullptr;
}

TVMNote* TEditSession::Run(std::unique_ptr<TEditCommand> command) {
    // Cleared first, so that OnChanged answers for this command alone.
    touched_ = false;
    history_.Execute(std::move(command));
    // A command that the last one absorbed is gone by now; that one shows what it would have.
    TVMNote* shown = history_.NextUndo() != nullptr ? history_.NextUndo()->Shown() : nullptr;
    Changed();
    return shown;
}

void TEditSession::Changed() {
    if (touched_ && OnChanged) {
        OnChanged();
    }
    // Cleared after the callback, so touches made while OnChanged runs do not count towards the
    // next command.
    touched_ = false;
}

TVMNote* TEditSession::NewFolder(TVMNote* at) {
    if (!CanNewFolder(at)) {
        return nullptr;
    }
    // Closes the run of typing before any other command, so text typed later into the same note is
    // not merged with text typed earlier.
    history_.EndTyping();
    return Run(
        std::make_unique<TNewItemCommand>(*this, FolderFor(at), true, StoreText("Новая папка")));
}

TVMNote* TEditSession::NewNote(TVMNote* at) {
    if (!CanNewNote(at)) {
        return nullptr;
    }
    history_.EndTyping();
    return Run(
        std::make_unique<TNewItemCommand>(*this, FolderFor(at), false, StoreText("Новая запись")));
}

TVMNote* TEditSession::Delete(TVMNote* item) {
    if (!CanDelete(item)) {
        return nullptr;
    }
    history_.EndTyping();
    if (DeletesForGood(item)) {
        return Run(std::make_unique<TDestroyCommand>(*this, item));
    }
    // CanDelete has already made sure that the trash is there on this path.
    return Run(std::make_unique<TMoveCommand>(*this, item, root_.Trash(), "Удалить объект", true));
}

TVMNote* TEditSession::Duplicate(TVMNote* item) {
    if (!CanDuplicate(item)) {
        return nullptr;
    }
    history_.EndTyping();
    return Run(std::make_unique<TDuplicateCommand>(*this, item));
}

TVMNote* TEditSession::NoteToFolder(TVMNote* item) {
    if (!CanNoteToFolder(item)) {
        return nullptr;
    }
    history_.EndTyping();
    return Run(std::make_unique<TNoteToFolderCommand>(*this, item));
}

TVMNote* TEditSession::Move(TVMNote* item, TVMFolder* target) {
    if (!CanMove(item, target)) {
        return nullptr;
    }
    history_.EndTyping();
    return Run(std::make_unique<TMoveCommand>(*this, item, target, "Перенести"));
}

TVMNote* TEditSession::EditText(TVMNote* item, const std::string& text) {
    // Equal text makes no command, so the stamp stays, no file is marked and undo gains no empty
    // step. EndTyping is left out here on purpose of merging: the history may join this edit to
    // the one before.
    if (!CanEditText(item) || item->Text() == text) {
        return nullptr;
    }
    return Run(std::make_unique<TEditTextCommand>(*this, item, text));
}

TVMNote* TEditSession::NewAlias(TVMNote* item) {
    if (!CanNewAlias(item)) {
        return nullptr;
    }
    history_.EndTyping();
    TAliasResolver resolver(root_);
    const TVMNote* target = item;
    if (TAliasLink::IsAlias(*item)) {
        const TAliasResolver::TResolution found = resolver.Resolve(*item);
        // When the first alias leads nowhere, target stays the alias itself, and the new alias
        // refers to that.
        if (found.Outcome != TAliasResolver::TOutcome::Gone) {
            target = found.Item;
        }
    }
    return Run(std::make_unique<TNewItemCommand>(*this, item->Parent(), false,
                                                 resolver.TextFor(*target), "Создать ссылку"));
}

TVMNote* TEditSession::Search(TVMNote* at, const std::vector<std::string>& words,
                              std::size_t* found) {
    if (!CanSearch(at) || words.empty()) {
        return nullptr;
    }
    history_.EndTyping();
    const TWordMatcher matcher(words);
    TAliasResolver resolver(root_);
    const std::vector<TVMNote*> hits =
        TFolderSearch(*FolderFor(at), resolver).Match(matcher, MaxAliases, found);
    // The hits are turned into alias texts before the command exists, so it keeps strings and no
    // pointers to the items found.
    std::vector<std::string> texts;
    texts.reserve(hits.size());
    for (const TVMNote* hit : hits) {
        texts.push_back(resolver.TextFor(*hit));
    }
    return Run(std::make_unique<TSearchCommand>(*this, *root_.SearchResult(), std::move(texts)));
}

std::unique_ptr<TFileNote> TEditSession::ReadFile(const std::string& path, TVMNote* at) const {
    if (!CanLoadFile(at)) {
        return nullptr;
    }
    return std::make_unique<TFileNote>(path, *FolderFor(at));
}

TVMNote* TEditSession::LoadFile(std::unique_ptr<TFileNote> file, TVMNote* at) {
    // The place is checked again, as the tree may have changed between ReadFile and this call.
    if (file == nullptr || !CanLoadFile(at)) {
        return nullptr;
    }
    history_.EndTyping();
    return Run(std::make_unique<TLoadFileCommand>(*this, FolderFor(at), std::move(file)));
}

TAliasResolver::TResolution TEditSession::Resolve(const TVMNote& alias) const {
    return TAliasResolver(root_).Resolve(alias);
}

bool TEditSession::Cut(TVMNote* item) {
    if (!CanCut(item)) {
        return false;
    }
    cut_ = item;
    return true;
}

TVMNote* TEditSession::Paste(TVMNote* at) {
    if (!CanPaste(at)) {
        return nullptr;
    }
    history_.EndTyping();
    TVMNote* item = cut_;
    // Cleared before the move, so one cut serves one paste; undoing the paste does not make the
    // item wait again.
    cut_ = nullptr;
    return Run(std::make_unique<TMoveCommand>(*this, item, FolderFor(at), "Вставить"));
}

TVMNote* TEditSession::Undo() {
    touched_ = false;
    TEditCommand* command = history_.Undo();
    Changed();
    // The command stays in the history after it is undone, so it can still be asked what to show;
    // null means there was nothing to undo.
    return command != nullptr ? command->ShownAfterUndo() : nullptr;
}

TVMNote* TEditSession::Redo() {
    touched_ = false;
    TEditCommand* command = history_.Redo();
    Changed();
    return command != nullptr ? command->Shown() : nullptr;
}

std::string TEditSession::UndoCaption() const {
    const TEditCommand* command = history_.NextUndo();
    return command != nullptr ? command->Caption() : std::string();
}

std::string TEditSession::RedoCaption() const {
    const TEditCommand* command = history_.NextRedo();
    return command != nullptr ? command->Caption() : std::string();
}

void TEditSession::Shown(TVMNote* item) {
    if (item != nullptr) {
        navigation_.Visit(item);
    }
}

bool TEditSession::IsShowable(const TVMNote* item) const {
    return RootOf(item) == &root_;
}

TVMNote* TEditSession::Back() {
    // The test passes over items that are out of the tree but kept alive by a command; they can be
    // shown again after a redo.
    return navigation_.Back([this](const TVMNote* item) { return IsShowable(item); });
}

TVMNote* TEditSession::Forward() {
    return navigation_.Forward([this](const TVMNote* item) { return IsShowable(item); });
}

bool TEditSession::CanBack() const {
    return navigation_.CanBack([this](const TVMNote* item) { return IsShowable(item); });
}

bool TEditSession::CanForward() const {
    return navigation_.CanForward([this](const TVMNote* item) { return IsShowable(item); });
}

bool TEditSession::IsChanged(const TVestamoorFile* file) const {
    const auto found = files_.find(file);
    // A file without an entry was never touched, so it counts as unchanged.
    return found != files_.end() && found->second.Changed > found->second.Saved;
}

std::uint64_t TEditSession::Generation(const TVestamoorFile* file) const {
    const auto found = files_.find(file);
    return found == files_.end() ? 0 : found->second.Changed;
}

void TEditSession::Saved(const TVestamoorFile* file, std::uint64_t generation) {
    TFileState& state = files_[file];
    // The caller passes the generation it wrote, not the current one. If a write began at 7 and an
    // edit made it 8 meanwhile, Saved becomes 7 and the file still counts as changed. Taking the
    // larger value keeps a late report of an older write from undoing a newer one.
    state.Saved = std::max(state.Saved, generation);
}

void TEditSession::Unsaved(const TVestamoorFile* file) {
    // A fresh number is above any generation saved so far, so IsChanged turns true even if Saved
    // was already called. It leaves touched_ alone, so no OnChanged follows from here.
    files_[file].Changed = ++changes_;
}

void TEditSession::PurgeTrash() {
    TVMTrashFolder* trash = root_.Trash();
    if (trash == nullptr) {
        return;
    }
    // The purge deletes items without calling Forget, so what went is found by comparing the
    // content before and after it.
    std::vector<const TVMNote*> before;
    WalkContent(trash, [&](TVMNote* item) { before.push_back(item); });
    trash->Purge();
    std::unordered_set<const TVMNote*> after;
    WalkContent(trash, [&](TVMNote* item) { after.insert(item); });
    // A purge takes items away and adds none, so equal counts mean that nothing went, and the
    // trash is not marked as changed.
    if (after.size() == before.size()) {
        return;
    }
    // Only the addresses of what the purge deleted are compared from here on; none is read.
    std::unordered_set<const TVMNote*> gone;
    for (const TVMNote* item : before) {
        if (!after.contains(item)) {
            gone.insert(item);
            // Dates are dropped one address at a time, because ForgetAll would have to walk items
            // that no longer exist.
            dates_.Forget(item);
        }
    }
    for (const TVMNote* item : gone) {
        files_.erase(item);
    }
    navigation_.Forget(gone);
    if (gone.contains(cut_)) {
        cut_ = nullptr;
    }
    if (OnForget) {
        OnForget(gone);
    }
    // The whole history goes, not just the command concerned, since its neighbours count on the
    // state that command leaves.
    if (history_.RefersToAny(gone)) {
        history_.Clear();
    }
    // Marks the trash's file as changed without calling OnChanged.
    Touch(trash);
}
