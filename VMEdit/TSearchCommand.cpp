/*
 * Fills the search result by moving whole contents between it and two folders of the command's
 * own, so the aliases are made once, in Do, and only change places afterwards. In each step the
 * result is emptied before anything is moved in, which keeps earlier items and aliases from
 * mixing.
 */
#include "VMEdit/TSearchCommand.h"

#include "VMEdit/ItemPlace.h"
#include "VMEdit/TEditContext.h"

TSearchCommand::TSearchCommand(TEditContext& context, TVMFolder& result,
                               std::vector<std::string> texts)
    : TEditCommand(context), result_(result), texts_(std::move(texts)) {}

TSearchCommand::~TSearchCommand() {
    // Both folders are members and are destroyed after this body, so their items still exist when
    // the context is told.
    for (TVMFolder* held : {&earlier_, &found_}) {
        if (held->NoteCount() + held->FolderCount() > 0) {
            Context().Forget(held);
        }
    }
}

std::string TSearchCommand::Caption() const {
    return "Поиск в папке";
}

void TSearchCommand::Do() {
    MoveContent(&result_, &earlier_);
    for (const std::string& text : texts_) {
        TVMNote* alias = result_.NewNote();
        alias->SetText(text);
        if (first_ == nullptr) {
            first_ = alias;
        }
    }
    // The texts live on in the aliases.
    texts_ = {};
    Context().Touch(&result_);
}

void TSearchCommand::Undo() {
    MoveContent(&result_, &found_);
    MoveContent(&earlier_, &result_);
    Context().Touch(&result_);
}

void TSearchCommand::Redo() {
    MoveContent(&result_, &earlier_);
    MoveContent(&found_, &result_);
    Context().Touch(&result_);
}

TVMNote* TSearchCommand::Shown() const {
    return first_ != nullptr ? first_ : &result_;
}

TVMNote* TSearchCommand::ShownAfterUndo() const {
    // Sub-folders come before notes when the first item is chosen.
    if (result_.FolderCount() > 0) {
        return result_.Folders(0);
    }
    return result_.NoteCount() > 0 ? result_.Notes(0) : &result_;
}

void TSearchCommand::AddReferences(std::vector<const TVMNote*>& items) const {
    items.push_back(&result_);
}
