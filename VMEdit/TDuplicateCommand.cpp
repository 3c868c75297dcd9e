/*
 * Makes the copy below the original's parent and keeps both pointers, so undo can take the copy
 * out into held_ and redo can put back that same object.
 */
#include "VMEdit/TDuplicateCommand.h"

#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VMEdit/TEditContext.h"

TDuplicateCommand::TDuplicateCommand(TEditContext& context, TVMNote* item)
    : TEditCommand(context), item_(item), parent_(item->Parent()), held_(context) {}

std::string TDuplicateCommand::Caption() const {
    return "Дублировать объект";
}

void TDuplicateCommand::Do() {
    if (auto* folder = dynamic_cast<TVMFolder*>(item_)) {
        TVMFolder* copy =
            parent_ == &Context().Root() ? Context().Root().NewFile() : parent_->NewFolder();
        copy_ = copy;
        folder->AssignToFolder(copy);
    } else {
        copy_ = parent_->NewNote();
        // SetText comes last, so a stamp that it sets stands over the copied one.
        copy_->SetStamp(item_->Stamp());
        copy_->SetText(item_->Text());
    }
    Context().Touch(copy_);
}

void TDuplicateCommand::Undo() {
    // Touched while still in the tree, where its store file can be found.
    Context().Touch(copy_);
    held_.TakeOut(copy_);
}

void TDuplicateCommand::Redo() {
    held_.PutBack(parent_);
    Context().Touch(copy_);
}

void TDuplicateCommand::AddReferences(std::vector<const TVMNote*>& items) const {
    items.push_back(item_);
    items.push_back(parent_);
    items.push_back(copy_);
}
