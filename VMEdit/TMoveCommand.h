#pragma once

#include <string>

#include "VMEdit/TEditCommand.h"
#include "VMEdit/THeldItem.h"
#include "VMEdit/TTrashDates.h"

#include "VM/TVMFolder.h"
class TVestamoorFile;

/// An item moves, with everything below it, to the end of `target` (`CanMoveInto` must allow
/// it): a drop, "Вставить" after "Вырезать", and "Удалить объект", which moves it into the
/// trash. What goes into the trash is stamped with the moment of its deletion and keeps its own
/// dates (`TTrashDates`); what leaves the trash has them again. A folder that comes to the root
/// and has no file of its own becomes a new store file with its text, stamp and content, so
/// that it is kept. Undone, everything goes back to where it was, its place in its folder's list
/// included, with the stamps it had.
class TMoveCommand : public TEditCommand {
public:
    /// With `showOldPlace` the folder the item left is shown once the move is done (a
    /// deletion), else the item where it went.
    TMoveCommand(TEditContext& context, TVMNote* item, TVMFolder* target, std::string caption,
                 bool showOldPlace = false);

    std::string Caption() const override { return caption_; }
    void Do() override;
    void Undo() override;
    void Redo() override;
    TVMNote* Shown() const override;
    /// The item as it is now in its new place: the store file it became at the root, or itself.
    TVMNote* Moved() const;
    TVMNote* ShownAfterUndo() const override { return item_; }
    void AddReferences(std::vector<const TVMNote*>& items) const override;

private:
    /// Moves the item (or its content into the new store file), without the trash's dates.
    void Move();

    TVMNote* item_;
    TVMFolder* target_;
    std::string caption_;
    bool showOldPlace_;
    TVMFolder* oldParent_ = nullptr;
    int oldIndex_ = -1;
    bool crossesTrash_ = false;
    // The store file that a folder without one becomes at the root; held while the move is
    // undone, as the folder itself is held while it is done.
    TVestamoorFile* file_ = nullptr;
    THeldItem heldFile_;
    THeldItem heldFolder_;
    TTrashDates::TSnapshot before_;
    TTrashDates::TSnapshot after_;
};
