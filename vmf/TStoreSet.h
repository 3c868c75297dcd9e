#pragma once

#include <string>
#include <vector>

#include "vmf/TStoreFile.h"

class TProgress;

/// What a STORE argument names, read whole: one store file, the trash file, or a data folder,
/// which stands for every store file in it ("*.VMF" in any case, not hidden) in the order in
/// which the window opens them.
class TStoreSet {
public:
    /// The store files of `store`, in order: the file itself, or those of the folder.
    static std::vector<std::string> FilesOf(const std::string& store);

    /// Reads every file of `store`. Fails with `EToolError`: exit status 2 for a file that
    /// cannot be opened or a folder without store files, 1 for a damaged file (naming where
    /// reading stopped).
    void Load(const std::string& store, TProgress& progress);

    const std::vector<TStoreFile>& Files() const { return files_; }

private:
    std::vector<TStoreFile> files_;
};
