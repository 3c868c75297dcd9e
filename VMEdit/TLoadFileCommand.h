#pragma once

#include <memory>

#include "VMEdit/TFileNote.h"
#include "VMEdit/TNewItemCommand.h"

/// "LoadFromFile": a file read as a note (`TFileNote`) becomes a new note at the end of
/// `parent`, as "Новая запись" makes one, with the file's text; a picture is copied beside the
/// store file first. Undone, the note is taken out and the copy removed; redone, the copy is
/// written again and the same note comes back, or, when the copy cannot be written, nothing
/// changes and the redo fails with the reason.
class TLoadFileCommand : public TNewItemCommand {
public:
    TLoadFileCommand(TEditContext& context, TVMFolder* parent, std::unique_ptr<TFileNote> file);

    void Do() override;
    void Undo() override;
    void Redo() override;

private:
    std::unique_ptr<TFileNote> file_;
};
