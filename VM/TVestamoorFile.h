#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "VM/TVMFolder.h"

/// Whether `TVestamoorFile::Open` reads the whole file (true, the initial value) or only its
/// header and the folder's own title and stamp.
extern bool LoadOnOpen;

/// The folder in which new store files and the trash file lie, written without a final "/".
/// Initially empty, so that those paths begin at the filesystem root.
extern std::string DataDir;

/// A folder that lives in a store file of its own: an 80-byte header and the folder's record.
/// It is opened whole or header-first, loads its content on demand and writes its file only
/// when the content is in memory and has changed.
class TVestamoorFile : public TVMFolder {
public:
    /// The length of the file header.
    static constexpr int HeaderSize = 80;

    /// A new, empty folder without a file, counted as loaded.
    explicit TVestamoorFile(TVMFolder* parent);

    /// The path of the folder's file; empty until the folder is opened or named.
    const std::string& FileName() const { return fileName_; }

    void SetFileName(const std::string& fileName);

    /// Whether the whole content of the file is in memory (a new folder counts as loaded).
    bool Loaded() const { return loaded_; }

    /// The item count read from the file header; 0 until a header is read.
    int HeaderCount() const { return headerCount_; }

    /// Deletes the children and attaches the folder to `fileName`; then reads the whole file
    /// when `LoadOnOpen` is set, else only its header, title and stamp.
    void Open(const std::string& fileName);

    /// Reads the whole file unless the content is already in memory.
    void Load();

    /// Writes the file when the content is in memory and modified, first making a file name
    /// from the title when there is none.
    void Save();

    /// Reads the whole file `fileName` into the folder and marks it loaded.
    virtual void LoadFromFile(const std::string& fileName);

    /// Writes the whole folder to `fileName`. The old file is replaced only once the new one is
    /// completely on the disk; a failed write leaves it as it was and the folder modified. A
    /// tree nested deeper than `MaxNesting` fails with `EVMFNestingError` before the file is
    /// opened. A name that is a symbolic link is written through it (`TAtomicFileStream`).
    virtual void SaveToFile(const std::string& fileName);

    /// Sets `FileName` to the first free name made from the title in `DataDir`.
    void MakeFileName();

    /// The same, a name counting as taken also when `taken` says so: the names that other
    /// folders are to be written under.
    void MakeFileName(const std::function<bool(const std::string&)>& taken);

    /// Reads and checks the header, then reads the folder record.
    void LoadFromStream(TStream& stream) override;

    /// Writes the header with the present `TotalCount`, then the folder record; a tree nested
    /// deeper than `MaxNesting` fails with `EVMFNestingError` before a byte is written.
    void SaveToStream(TStream& stream) override;

    /// Writes the header with the present `TotalCount` and the start of the folder record
    /// (`SaveRecordHead`), after the nesting check of `SaveToStream`; the records of the
    /// sub-folders follow in their order (`SaveFolderRecord`, or in parts again). For writers
    /// that make the parts of a large file side by side.
    void SaveHead(TStream& stream);

    /// Reads and checks the header; stores and returns its item count. A wrong magic field
    /// fails with `EVMFLoadError`.
    int ReadHeader(TStream& stream);

protected:
    void SetLoaded(bool loaded);

    /// `HeaderCount` while the content is not in memory, so that `TotalCount` of this folder
    /// and of every folder above it counts what the file holds.
    std::optional<int> CountStandIn() const override;

private:
    /// Writes the 80-byte header with the present `TotalCount`.
    void SaveHeader(TStream& stream) const;

    std::string fileName_;
    bool loaded_ = true;
    std::int32_t headerCount_ = 0;
};
