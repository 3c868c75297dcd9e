#include "VM/TVMTrashFolder.h"

#include <array>
#include <exception>
#include <vector>

#include "VM/TrashLog.h"
#include "VM/VMTitles.h"
#include "platform/FileSystem.h"

std::uint8_t TrashKeep = 8;

std::function<void(const std::string& message)> TVMTrashFolder::OnSaveError;

namespace {

// The periods of the codes 0 to 8 in days. The first three are these decimal numbers, not the
// exact fractions of a day, so that the cut-offs match those of files written earlier.
constexpr std::array<double, 9> KeptDays = {
    0.041666666667, 0.083333333334, 0.166666666668, 1, 2, 4, 7, 14, 31};

// One folder of the purge in progress and the position of its next sub-folder to visit.
struct TPurgeStep {
    TVMFolder* Folder;
    int Next;
};

// Deletes the notes of `folder` that are older than `cutoff`, from the last, so that deleting
// one never moves a note that is still to be looked at.
void PurgeNotes(TVMFolder* folder, TDateTime cutoff) {
    for (int i = folder->NoteCount() - 1; i >= 0; --i) {
        TVMNote* note = folder->Notes(i);
        if (note->Stamp() < cutoff) {
            delete note;
        }
    }
}

}  // namespace

TVMTrashFolder::TVMTrashFolder(TVMFolder* root) : TVestamoorFile(root) {
    AssignText(TrashTitle);
    SetFileName(DataDir + "/Trash.DAT");
    // Anything of that name is read, so that a folder, a FIFO or a loop of links standing
    // where the trash file belongs is reported as the file it cannot be, not taken for none.
    if (EntryExists(FileName())) {
        SetLoaded(false);
        Load();
    }
}

TVMTrashFolder::~TVMTrashFolder() {
    try {
        Save();
    } catch (const std::exception& e) {
        ReportSaveError(e.what());
    }
}

void TVMTrashFolder::LoadFromFile(const std::string& fileName) {
    TVestamoorFile::LoadFromFile(fileName);
    Purge();
}

void TVMTrashFolder::SaveToFile(const std::string& fileName) {
    Purge();
    TVestamoorFile::SaveToFile(fileName);
}

void TVMTrashFolder::Purge() {
    if (TrashKeep < KeptDays.size()) {
        PurgeBefore(Now() - KeptDays[TrashKeep]);
    }
}

void TVMTrashFolder::PurgeBefore(TDateTime cutoff) {
    // Depth first, each folder after everything below it and each list from its end, with the
    // folders on the way down kept on the heap so that a chain of any depth is purged.
    PurgeNotes(this, cutoff);
    std::vector<TPurgeStep> steps{{this, FolderCount() - 1}};
    while (!steps.empty()) {
        TPurgeStep& step = steps.back();
        if (step.Next >= 0) {
            TVMFolder* sub = step.Folder->Folders(step.Next);
            --step.Next;
            PurgeNotes(sub, cutoff);
            steps.push_back({sub, sub->FolderCount() - 1});
            continue;
        }
        TVMFolder* visited = step.Folder;
        steps.pop_back();
        if (visited != this && visited->Stamp() < cutoff) {
            delete visited;
        }
    }
}

void TVMTrashFolder::ReportSaveError(const std::string& message) {
    if (OnSaveError) {
        try {
            OnSaveError(message);
            return;
        } catch (const std::exception&) {
            // A hook that fails itself must not end the program; the message still goes out.
        }
    }
    qCWarning(TrashLog, "%s", message.c_str());
}
