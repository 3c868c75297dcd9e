/*
 * Replaces a note by a new folder that copies its text and stamp, then undoes and redoes by
 * exchanging the two objects between the tree and their holders. The kept date travels with
 * whichever of them is in the tree.
 */
#include "VMEdit/TNoteToFolderCommand.h"

#include "VM/TVMFolder.h"
#include "VMEdit/TEditContext.h"
#include "VMEdit/TTrashDates.h"

TNoteToFolderCommand::TNoteToFolderCommand(TEditContext& context, TVMNote* note)
    : TEditCommand(context),
      note_(note),
      parent_(note->Parent()),
      heldNote_(context),
      heldFolder_(context) {}

std::string TNoteToFolderCommand::Caption() const {
    return "Сделать запись папкой";
}

void TNoteToFolderCommand::Do() {
    // Read before the note is taken out, since Undo needs the index to put it back where it was.
    index_ = note_->IndexInParent();
    folder_ = parent_->NewFolder();
    folder_->SetText(note_->Text());
    folder_->SetStamp(note_->Stamp());
    PassDate(note_, folder_);
    heldNote_.TakeOut(note_);
    Context().Touch(folder_);
}

void TNoteToFolderCommand::Undo() {
    heldFolder_.TakeOut(folder_);
    heldNote_.PutBack(parent_, index_);
    PassDate(folder_, note_);
    Context().Touch(note_);
}

void TNoteToFolderCommand::Redo() {
    heldNote_.TakeOut(note_);
    heldFolder_.PutBack(parent_);
    PassDate(note_, folder_);
    Context().Touch(folder_);
}

// The date is moved, not copied: the source's entry is forgotten once the target has it, so Undo
// can pass it back the same way. Without a date of its own nothing changes.
void TNoteToFolderCommand::PassDate(const TVMNote* from, const TVMNote* to) {
    TTrashDates& dates = Context().Dates();
    if (const std::optional<TDateTime> own = dates.Own(from)) {
        dates.Keep(to, *own);
        dates.Forget(from);
    }
}

void TNoteToFolderCommand::AddReferences(std::vector<const TVMNote*>& items) const {
    items.push_back(note_);
    items.push_back(parent_);
    items.push_back(folder_);
}
