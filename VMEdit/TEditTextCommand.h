#pragma once

#include <optional>
#include <string>

#include "VMEdit/TEditCommand.h"
#include "platform/DateTime.h"

/// The text of an item as the user typed it into the editor: the new text, stamped at the
/// moment of the change. Typing into one item, keystroke after keystroke, is one command
/// (`Absorb`), which undo takes back whole, with the text and the stamp the item had before.
/// An item in the trash whose text changes has that change as its own date.
class TEditTextCommand : public TEditCommand {
public:
    TEditTextCommand(TEditContext& context, TVMNote* item, std::string text);

    std::string Caption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    TVMNote* Shown() const override { return item_; }
    TVMNote* ShownAfterUndo() const override { return item_; }
    void AddReferences(std::vector<const TVMNote*>& items) const override;
    bool Absorb(const TEditCommand& next) override;

private:
    TVMNote* item_;
    std::string text_;
    TDateTime stamp_ = 0;
    std::string oldText_;
    TDateTime oldStamp_ = 0;
    std::optional<TDateTime> oldOwn_;
};
