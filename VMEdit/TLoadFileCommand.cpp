#include "VMEdit/TLoadFileCommand.h"

TLoadFileCommand::TLoadFileCommand(TEditContext& context, TVMFolder* parent,
                                   std::unique_ptr<TFileNote> file)
    : TNewItemCommand(context, parent, false, file->Text(), "LoadFromFile"),
      file_(std::move(file)) {}

void TLoadFileCommand::Do() {
    // The copy first: when it fails, nothing has changed.
    file_->Copy();
    TNewItemCommand::Do();
}

void TLoadFileCommand::Undo() {
    TNewItemCommand::Undo();
    file_->RemoveCopy();
}

void TLoadFileCommand::Redo() {
    file_->Copy();
    TNewItemCommand::Redo();
}
