#pragma once

#include <string>
#include <vector>

#include "VMEdit/TEditCommand.h"

#include "VM/TVMFolder.h"

/// "Поиск в папке": the search result filled with the aliases of a search's hits, in their
/// order, in place of what it held. The search result is kept in no file, so the command
/// changes no store file and nothing of it is saved. Undone, the earlier content is back, in
/// its order; redone, the same aliases are.
///
/// While done, the command holds the earlier content; while undone, the aliases. What it holds
/// goes with it, its context told first (`TEditContext::Forget`).
class TSearchCommand : public TEditCommand {
public:
    /// `texts` are the aliases' texts, in the order of the hits (`TAliasResolver::TextFor`).
    TSearchCommand(TEditContext& context, TVMFolder& result, std::vector<std::string> texts);
    ~TSearchCommand() override;

    std::string Caption() const override;
    void Do() override;
    void Undo() override;
    void Redo() override;
    /// The first alias; the search result when nothing was found.
    TVMNote* Shown() const override;
    /// The first item of what the search result held before, or the search result when that
    /// was nothing.
    TVMNote* ShownAfterUndo() const override;
    void AddReferences(std::vector<const TVMNote*>& items) const override;

private:
    TVMFolder& result_;
    std::vector<std::string> texts_;
    TVMNote* first_ = nullptr;
    // Folders of no store that hold what is out of the search result: its earlier content while
    // the command is done, the aliases while it is undone.
    TVMFolder earlier_{nullptr};
    TVMFolder found_{nullptr};
};
