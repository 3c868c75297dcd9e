/*
 * Swaps an item's text and stamp between the values before and after an edit, and moves the item's
 * own trash date along with them. Do must run first, as it records what Undo restores.
 */
#include "VMEdit/TEditTextCommand.h"

#include "VM/TVMNote.h"
#include "VMEdit/TEditContext.h"
#include "VMEdit/TTrashDates.h"

TEditTextCommand::TEditTextCommand(TEditContext& context, TVMNote* item, std::string text)
    : TEditCommand(context), item_(item), text_(std::move(text)) {}

std::string TEditTextCommand::Caption() const {
    return "Правка текста";
}

void TEditTextCommand::Do() {
    oldText_ = item_->Text();
    oldStamp_ = item_->Stamp();
    oldOwn_ = Context().Dates().Own(item_);
    item_->SetText(text_);
    stamp_ = item_->Stamp();
    Context().Dates().Forget(item_);
    Context().Touch(item_);
}

void TEditTextCommand::Undo() {
    item_->SetText(oldText_);
    // The stamp follows the text, because SetText stamps the item anew.
    item_->SetStamp(oldStamp_);
    if (oldOwn_) {
        Context().Dates().Keep(item_, *oldOwn_);
    }
    Context().Touch(item_);
}

void TEditTextCommand::Redo() {
    item_->SetText(text_);
    item_->SetStamp(stamp_);
    Context().Dates().Forget(item_);
    Context().Touch(item_);
}

void TEditTextCommand::AddReferences(std::vector<const TVMNote*>& items) const {
    items.push_back(item_);
}

bool TEditTextCommand::Absorb(const TEditCommand& next) {
    const auto* edit = dynamic_cast<const TEditTextCommand*>(&next);
    if (edit == nullptr || edit->item_ != item_) {
        return false;
    }
    // The old values stay those of the first edit: after "a", "ab", "abc", one undo gives "a".
    text_ = edit->text_;
    stamp_ = edit->stamp_;
    return true;
}
