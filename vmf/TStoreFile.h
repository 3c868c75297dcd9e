#pragma once

#include <memory>
#include <string>

class TVestamoorFile;

/// One store file the tool has read whole: its path and its folder with everything below it.
class TStoreFile {
public:
    TStoreFile(std::string path, std::unique_ptr<TVestamoorFile> folder);
    ~TStoreFile();
    TStoreFile(TStoreFile&&) noexcept;
    TStoreFile& operator=(TStoreFile&&) noexcept;

    const std::string& Path() const { return path_; }

    /// The file's name without its folder.
    std::string Name() const;

    /// Whether the file is the trash, "Trash.DAT" in any case.
    bool IsTrash() const;

    TVestamoorFile& Folder() const { return *folder_; }

private:
    std::string path_;
    std::unique_ptr<TVestamoorFile> folder_;
};
