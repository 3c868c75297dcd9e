#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VMEdit/TDiskSignature.h"
#include "VMEdit/TTrashDates.h"

class TVestamoor;

/// The store as the working window reads it at start from its data folder: the trash of the
/// folder ("Trash.DAT"), read and purged as the trash always is, with the dates it keeps for
/// its items (`TTrashTrailer`), and every store file of the folder that can be read. A file
/// that cannot be read is listed and left out, so that it is never written; the files after it
/// are read all the same.
class TStoreLoad {
public:
    struct TDamagedFile {
        std::string FileName;
        std::string Message;
    };

    /// Points `DataDir` at `folder`, where the trash and new store files then lie, and reads the
    /// store. Fails only when memory runs out; every file that fails is in `Damaged`.
    static TStoreLoad Read(const std::string& folder);

    /// The root; never null.
    std::unique_ptr<TVestamoor> Root;
    /// The dates the trash keeps for its items.
    TTrashDates Dates;
    /// The files that could not be read, the trash first when it is one of them.
    std::vector<TDamagedFile> Damaged;
    /// Whether the trash file could not be read: the trash then starts empty and its file
    /// must not be written.
    bool TrashDamaged = false;
    /// The files read, each as the disk showed it just before it was read.
    std::map<std::string, TDiskSignature> Signatures;
};
