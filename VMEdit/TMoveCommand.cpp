#include "VMEdit/TMoveCommand.h"

#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VMEdit/ItemPlace.h"
#include "VMEdit/StoreRules.h"
#include "VMEdit/TEditContext.h"

namespace {

bool InTrash(const TVMNote* place) {
    return dynamic_cast<const TVMTrashFolder*>(place) != nullptr || IsInTrash(place);
}

}  // namespace

TMoveCommand::TMoveCommand(TEditContext& context, TVMNote* item, TVMFolder* target,
                           std::string caption, bool showOldPlace)
    : TEditCommand(context),
      item_(item),
      target_(target),
      caption_(std::move(caption)),
      showOldPlace_(showOldPlace),
      heldFile_(context),
      heldFolder_(context) {}

TVMNote* TMoveCommand::Moved() const {
    return file_ != nullptr ? file_ : item_;
}

TVMNote* TMoveCommand::Shown() const {
    return showOldPlace_ ? oldParent_ : Moved();
}

void TMoveCommand::Do() {
    oldParent_ = item_->Parent();
    oldIndex_ = item_->IndexInParent();
    const bool fromTrash = IsInTrash(item_);
    const bool intoTrash = InTrash(target_);
    crossesTrash_ = fromTrash != intoTrash;
    if (crossesTrash_) {
        before_ = Context().Dates().Snapshot(item_);
    }
    if (target_ == &Context().Root() && dynamic_cast<TVestamoorFile*>(item_) == nullptr) {
        file_ = Context().Root().NewFile();
        heldFile_.TakeOut(file_);
    }
    Context().Touch(item_);
    Move();
    if (intoTrash && !fromTrash) {
        Context().Dates().Enter(Moved(), Context().Now());
    } else if (fromTrash && !intoTrash) {
        Context().Dates().Leave(Moved());
    }
    if (crossesTrash_) {
        after_ = Context().Dates().Snapshot(Moved());
    }
    Context().Touch(Moved());
}

void TMoveCommand::Move() {
    if (file_ == nullptr) {
        item_->SetParent(target_);
        return;
    }
    // The folder's own text, stamp and kept date pass to the store file that takes its place.
    auto* folder = static_cast<TVMFolder*>(item_);
    heldFile_.PutBack(target_);
    file_->SetText(folder->Text());
    file_->SetStamp(folder->Stamp());
    if (const std::optional<TDateTime> own = Context().Dates().Own(folder)) {
        Context().Dates().Keep(file_, *own);
    }
    MoveContent(folder, file_);
    heldFolder_.TakeOut(folder);
}

void TMoveCommand::Undo() {
    Context().Touch(Moved());
    if (file_ == nullptr) {
        PutAt(item_, oldParent_, oldIndex_);
    } else {
        auto* folder = static_cast<TVMFolder*>(item_);
        heldFolder_.PutBack(oldParent_, oldIndex_);
        MoveContent(file_, folder);
        heldFile_.TakeOut(file_);
        Context().Dates().Forget(file_);
    }
    if (crossesTrash_) {
        Context().Dates().Restore(before_);
    }
    Context().Touch(item_);
}

void TMoveCommand::Redo() {
    Context().Touch(item_);
    Move();
    if (crossesTrash_) {
        Context().Dates().Restore(after_);
    }
    Context().Touch(Moved());
}

void TMoveCommand::AddReferences(std::vector<const TVMNote*>& items) const {
    items.push_back(item_);
    items.push_back(target_);
    items.push_back(oldParent_);
    if (file_ != nullptr) {
        items.push_back(file_);
    }
}
