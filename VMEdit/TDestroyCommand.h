#pragma once

#include "VMEdit/TEditCommand.h"
#include "VMEdit/THeldItem.h"

#include "VM/TVMFolder.h"

/// "Удалить объект" on an item in the trash: it goes for good, with everything below it. The
/// command holds it, so that undo can put it back where it was with its dates; it is deleted
/// when the command goes.
class TDestroyCommand : public TEditCommand {
public:
    TDestroyCommand(TEditContext& context, TVMNote* item);

    std::string Caption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    TVMNote* Shown() const override { return oldParent_; }
    TVMNote* ShownAfterUndo() const override { return item_; }
    void AddReferences(std::vector<const TVMNote*>& items) const override;

private:
    TVMNote* item_;
    TVMFolder* oldParent_ = nullptr;
    int oldIndex_ = -1;
    THeldItem held_;
};
