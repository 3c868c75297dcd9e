/*
 * Keeps done and undone commands in one list split at done_. Execute does a command, then lets the
 * last one absorb it or cuts off the undone part and appends; Undo and Redo move the split by one.
 * They also clear typing_, so the command after them is not absorbed.
 */
#include "VMEdit/TCommandHistory.h"

TCommandHistory::TCommandHistory(std::size_t depth) : depth_(depth) {}

TCommandHistory::~TCommandHistory() {
    Clear();
}

void TCommandHistory::Execute(std::unique_ptr<TEditCommand> command) {
    // Runs before the list is touched, so a command that throws leaves the history as it was.
    command->Do();
    // The last command may absorb only when nothing is left to redo; the new one, already done, is
    // then deleted on return.
    if (typing_ && done_ == commands_.size() && done_ > 0 &&
        commands_[done_ - 1]->Absorb(*command)) {
        return;
    }
    // The newest undone commands go first: an older one may hold an item a newer one refers to.
    while (commands_.size() > done_) {
        commands_.pop_back();
    }
    commands_.push_back(std::move(command));
    ++done_;
    typing_ = true;
    if (commands_.size() > depth_) {
        // The split moves along with the commands: at a depth of 1000, the 1001st leaves done_ at
        // 1000.
        commands_.erase(commands_.begin());
        --done_;
    }
}

TEditCommand* TCommandHistory::Undo() {
    typing_ = false;
    if (!CanUndo()) {
        return nullptr;
    }
    TEditCommand* command = commands_[done_ - 1].get();
    command->Undo();
    --done_;
    return command;
}

TEditCommand* TCommandHistory::Redo() {
    typing_ = false;
    if (!CanRedo()) {
        return nullptr;
    }
    TEditCommand* command = commands_[done_].get();
    command->Redo();
    ++done_;
    return command;
}

const TEditCommand* TCommandHistory::NextUndo() const {
    return CanUndo() ? commands_[done_ - 1].get() : nullptr;
}

const TEditCommand* TCommandHistory::NextRedo() const {
    return CanRedo() ? commands_[done_].get() : nullptr;
}

bool TCommandHistory::RefersToAny(const std::unordered_set<const TVMNote*>& items) const {
    std::vector<const TVMNote*> referred;
    for (const std::unique_ptr<TEditCommand>& command : commands_) {
        referred.clear();
        command->AddReferences(referred);
        for (const TVMNote* item : referred) {
            if (items.contains(item)) {
                return true;
            }
        }
    }
    return false;
}

void TCommandHistory::Clear() {
    // Popping from the back fixes the newest-first order, which clear() does not promise.
    while (!commands_.empty()) {
        commands_.pop_back();
    }
    done_ = 0;
    typing_ = false;
}
