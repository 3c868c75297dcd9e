#pragma once

#include "VMEdit/TEditCommand.h"
#include "VMEdit/THeldItem.h"

#include "VM/TVMFolder.h"

/// "Сделать запись папкой": a note becomes a folder with the same text, stamp and kept date, in
/// the same folder. The note is held while the command is done, the folder while it is undone.
class TNoteToFolderCommand : public TEditCommand {
public:
    TNoteToFolderCommand(TEditContext& context, TVMNote* note);

    std::string Caption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    TVMNote* Shown() const override { return folder_; }
    TVMNote* ShownAfterUndo() const override { return note_; }
    void AddReferences(std::vector<const TVMNote*>& items) const override;

private:
    /// Passes the kept date, if any, from `from` to `to`.
    void PassDate(const TVMNote* from, const TVMNote* to);

    TVMNote* note_;
    TVMFolder* parent_;
    int index_ = -1;
    TVMFolder* folder_ = nullptr;
    THeldItem heldNote_;
    THeldItem heldFolder_;
};
