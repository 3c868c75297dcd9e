#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "VMEdit/TEditCommand.h"

/// The commands done so far, for undo and redo: a list and the place in it. A command done
/// after an undo drops the commands that could still have been redone. Past `depth` commands
/// the oldest goes.
class TCommandHistory {
public:
    explicit TCommandHistory(std::size_t depth = DefaultDepth);
    ~TCommandHistory();

    static constexpr std::size_t DefaultDepth = 1000;

    /// Does `command` and keeps it. When typing is still going on (`EndTyping` was not called
    /// since the last command) the last command may absorb it (`TEditCommand::Absorb`). A
    /// command that fails is not kept.
    void Execute(std::unique_ptr<TEditCommand> command);

    /// The next command that starts afresh instead of being absorbed by the last one.
    void EndTyping() { typing_ = false; }

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < commands_.size(); }

    /// Undoes the last command done and answers it; null when there is none.
    TEditCommand* Undo();
    /// Redoes the last command undone and answers it; null when there is none.
    TEditCommand* Redo();

    /// The command that `Undo` and `Redo` would take; null when there is none.
    const TEditCommand* NextUndo() const;
    const TEditCommand* NextRedo() const;

    /// Whether any kept command refers to one of `items`.
    bool RefersToAny(const std::unordered_set<const TVMNote*>& items) const;

    /// Drops every command.
    void Clear();

    std::size_t Size() const { return commands_.size(); }

private:
    std::size_t depth_;
    std::vector<std::unique_ptr<TEditCommand>> commands_;
    // The number of commands from the front that are done; those after them are undone.
    std::size_t done_ = 0;
    bool typing_ = false;
};
