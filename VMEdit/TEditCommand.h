#pragma once

#include <string>
#include <vector>

class TEditContext;
class TVMNote;

/// One change that the user made to the store, as an object that can take it back and make it
/// again. A command is done once (`Do`), then undone and redone any number of times, always in
/// turn. It marks the store files it changes through its context (`TEditContext::Touch`), so
/// that every state it leaves, undone ones too, is saved.
///
/// An item that a command takes out of the tree (a new item undone, an item deleted for good)
/// belongs to the command while it is out, and goes with the command; the items a command only
/// refers to belong to the store.
class TEditCommand {
public:
    explicit TEditCommand(TEditContext& context) : context_(context) {}
    virtual ~TEditCommand();
    TEditCommand(const TEditCommand&) = delete;
    TEditCommand& operator=(const TEditCommand&) = delete;

    /// The name the user knows the command by, in UTF-8: the caption of its button ("Новая
    /// запись").
    virtual std::string Caption() const = 0;

    virtual void Do() = 0;
    virtual void Undo() = 0;
    /// Does again what `Undo` took back; by default `Do` once more.
    virtual void Redo() { Do(); }

    /// The item to show once the command is done or redone.
    virtual TVMNote* Shown() const = 0;
    /// The item to show once it is undone.
    virtual TVMNote* ShownAfterUndo() const = 0;

    /// Adds every item the command refers to, so that a command whose item the store deleted on
    /// its own (the trash's purge) can be dropped.
    virtual void AddReferences(std::vector<const TVMNote*>& items) const = 0;

    /// Takes `next`, just done, into this command when both are one act of the user (typing
    /// into one note), so that one undo takes both back; true when it did.
    virtual bool Absorb(const TEditCommand& next);

protected:
    TEditContext& Context() const { return context_; }

private:
    TEditContext& context_;
};
