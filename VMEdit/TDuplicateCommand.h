#pragma once

#include "VMEdit/TEditCommand.h"
#include "VMEdit/THeldItem.h"

#include "VM/TVMFolder.h"

/// "Дублировать объект": a copy of an item with everything below it, at the end of the same
/// folder, made as the store copies (`TVMFolder::AssignToFolder`: a copy with text carries the
/// moment of copying). A copy of a store file is a new store file.
class TDuplicateCommand : public TEditCommand {
public:
    TDuplicateCommand(TEditContext& context, TVMNote* item);

    std::string Caption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    TVMNote* Shown() const override { return copy_; }
    TVMNote* ShownAfterUndo() const override { return item_; }
    void AddReferences(std::vector<const TVMNote*>& items) const override;

private:
    TVMNote* item_;
    TVMFolder* parent_;
    TVMNote* copy_ = nullptr;
    THeldItem held_;
};
