/*
 * Makes a note, a folder or a store file under the parent once, in Do, and remembers it. Undo
 * moves that object into a holder and Redo moves it back, so no second item is made and its text
 * need not be set again.
 */
#include "VMEdit/TNewItemCommand.h"

#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VMEdit/TEditContext.h"

TNewItemCommand::TNewItemCommand(TEditContext& context, TVMFolder* parent, bool folder,
                                 std::string text, std::string caption)
    : TEditCommand(context),
      parent_(parent),
      folder_(folder),
      text_(std::move(text)),
      caption_(std::move(caption)),
      held_(context) {}

std::string TNewItemCommand::Caption() const {
    if (!caption_.empty()) {
        return caption_;
    }
    return folder_ ? "Новая папка" : "Новая запись";
}

void TNewItemCommand::Do() {
    if (!folder_) {
        item_ = parent_->NewNote();
    } else if (parent_ == &Context().Root()) {
        item_ = Context().Root().NewFile();
    } else {
        item_ = parent_->NewFolder();
    }
    item_->SetText(text_);
    Context().Touch(item_);
}

void TNewItemCommand::Undo() {
    // Touched while the item still has its place under the parent; Redo keeps to this by touching
    // only after putting it back.
    Context().Touch(item_);
    held_.TakeOut(item_);
}

void TNewItemCommand::Redo() {
    held_.PutBack(parent_);
    Context().Touch(item_);
}

TVMNote* TNewItemCommand::ShownAfterUndo() const {
    return parent_;
}

void TNewItemCommand::AddReferences(std::vector<const TVMNote*>& items) const {
    items.push_back(parent_);
    // Null until Do has run.
    items.push_back(item_);
}
