#pragma once

#include <string>

#include "VMEdit/TEditCommand.h"
#include "VMEdit/THeldItem.h"

#include "VM/TVMFolder.h"

/// "Новая папка" and "Новая запись": a new folder or note at the end of `parent`, stamped at
/// the moment it is made, with `text`. A new folder of the root is a new store file, which is
/// named from its title when it is first saved. Undone, the item is taken out again; redone,
/// the same item comes back. A new note of a text made for it (an alias, "Создать ссылку")
/// goes by the caption it is given.
class TNewItemCommand : public TEditCommand {
public:
    TNewItemCommand(TEditContext& context, TVMFolder* parent, bool folder, std::string text,
                    std::string caption = {});

    std::string Caption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    TVMNote* Shown() const override { return item_; }
    TVMNote* ShownAfterUndo() const override;
    void AddReferences(std::vector<const TVMNote*>& items) const override;

private:
    TVMFolder* parent_;
    bool folder_;
    std::string text_;
    std::string caption_;
    TVMNote* item_ = nullptr;
    THeldItem held_;
};
