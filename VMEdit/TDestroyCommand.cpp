/*
 * Takes an item out of its folder and puts it back at the same index, calling Touch while the item
 * hangs in its folder: before the removal and after the return.
 */
#include "VMEdit/TDestroyCommand.h"

#include "VM/TVMFolder.h"
#include "VMEdit/TEditContext.h"

TDestroyCommand::TDestroyCommand(TEditContext& context, TVMNote* item)
    : TEditCommand(context), item_(item), oldParent_(item->Parent()), held_(context) {}

std::string TDestroyCommand::Caption() const {
    return "Удалить объект";
}

void TDestroyCommand::Do() {
    // Read before Redo takes the item out, as it has no place in the folder afterwards.
    oldIndex_ = item_->IndexInParent();
    Redo();
}

void TDestroyCommand::Undo() {
    held_.PutBack(oldParent_, oldIndex_);
    Context().Touch(item_);
}

void TDestroyCommand::Redo() {
    Context().Touch(item_);
    held_.TakeOut(item_);
}

void TDestroyCommand::AddReferences(std::vector<const TVMNote*>& items) const {
    items.push_back(item_);
    items.push_back(oldParent_);
}
