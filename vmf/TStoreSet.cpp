/*
 * Turns a store argument into a list of paths and reads them one after another, adding a folder to
 * `files_` only once it has read whole. The first file that fails ends the loading with an
 * exception.
 */
#include "vmf/TStoreSet.h"

#include <filesystem>

#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/TStoreFileRead.h"

std::vector<std::string> TStoreSet::FilesOf(const std::string& store) {
    std::error_code error;
    // A path that does not exist also ends up here as a single file, and `Load` then reports why
    // it cannot be opened.
    if (!std::filesystem::is_directory(store, error)) {
        return {store};
    }
    // The files the window opens from the same folder, in the same order.
    std::vector<std::string> files = TVestamoor::StoreFilesIn(store);
    if (files.empty()) {
        throw EToolError(ExitUsage, store, "no store files (*.VMF) in this folder");
    }
    return files;
}

void TStoreSet::Load(const std::string& store, TProgress& progress) {
    for (const std::string& path : FilesOf(store)) {
        TStoreFileRead read(path, progress);
        // Must come before `Damaged()`, which is false for a file that did not open.
        if (!read.Opened()) {
            throw EToolError(ExitUsage, path, "cannot open: " + read.Reason());
        }
        if (read.Damaged()) {
            throw EToolError(ExitDamaged, path,
                             read.Error() + " (reading stopped at byte " +
                                 std::to_string(read.StoppedAt()) +
                                 "); 'vmf check' tells more, 'vmf salvage' rescues what reads");
        }
        files_.emplace_back(path, read.TakeFolder());
    }
}
