#include "VM/TVMTrashFolder.h"

#include <array>
#include <cstdio>
#include <exception>

#include "VM/VMTitles.h"
#include "platform/FileSystem.h"

std::uint8_t TrashKeep = 8;

std::function<void(const std::string& message)> TVMTrashFolder::OnSaveError;

namespace {

// The periods of the codes 0 to 8 in days. The first three are these decimal numbers, not the
// exact fractions of a day, so that the cut-offs match those of files written earlier.
constexpr std::array<double, 9> kKeptDays = {
    0.041666666667, 0.083333333334, 0.166666666668, 1, 2, 4, 7, 14, 31};

// Walks from the end of each list so that deleting the current item never moves one that is
// still to be visited.
void PurgeFolder(TVMFolder* folder, TDateTime cutoff, bool isTrash) {
    for (int i = folder->NoteCount() - 1; i >= 0; --i) {
        TVMNote* note = folder->Notes(i);
        if (note->Stamp() < cutoff) {
            delete note;
        }
    }
    for (int i = folder->FolderCount() - 1; i >= 0; --i) {
        PurgeFolder(folder->Folders(i), cutoff, false);
    }
    if (!isTrash && folder->Stamp() < cutoff) {
        delete folder;
    }
}

}  // namespace

TVMTrashFolder::TVMTrashFolder(TVMFolder* root) : TVestamoorFile(root) {
    AssignText(TrashTitle);
    SetFileName(DataDir + "/Trash.DAT");
    if (FileExists(FileName())) {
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
    if (TrashKeep < kKeptDays.size()) {
        PurgeBefore(Now() - kKeptDays[TrashKeep]);
    }
}

void TVMTrashFolder::PurgeBefore(TDateTime cutoff) {
    PurgeFolder(this, cutoff, true);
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
    std::fprintf(stderr, "%s\n", message.c_str());
}
