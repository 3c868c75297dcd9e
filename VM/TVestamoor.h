#pragma once

#include <array>
#include <string>
#include <vector>

#include "VM/TVMFolder.h"

class TVMSearchFolder;
class TVMTrashFolder;
class TVestamoorFile;

/// The store root "Vestamoor": the top of the tree, with the four special folders (search
/// result, printer, clipboard and trash) and one file-backed folder for every store file of a
/// data folder. The special folders are children like any other; the accessors only point to
/// them, and a special folder that leaves the root, deleted or moved away, is no longer one:
/// its accessor gives null from then on.
class TVestamoor : public TVMFolder {
public:
    /// Makes the four special folders; the trash reads `DataDir` + "/Trash.DAT" if it exists.
    /// A trash file that cannot be read makes the constructor fail with the read's error.
    TVestamoor();

    TVMSearchFolder* SearchResult() const { return searchResult_; }
    TVMSearchFolder* Printer() const { return printer_; }
    TVMSearchFolder* Clipboard() const { return clipboard_; }
    TVMTrashFolder* Trash() const { return trash_; }

    /// A new, loaded file-backed folder without title or file name at the end of the list.
    TVestamoorFile* NewFile();

    /// The store files of the data folder `dir`, as paths in the order in which `LoadDirectory`
    /// opens them: the regular files (a link by its target) whose names end in ".VMF" in any
    /// case and do not begin with ".", sorted by name. A folder that does not exist or cannot
    /// be read has none.
    static std::vector<std::string> StoreFilesIn(const std::string& dir);

    /// Opens every store file of `dir` (`StoreFilesIn`), each as a new file-backed folder;
    /// returns how many. The first file that fails stops the scan with its error; the folders
    /// made so far stay, the failing one cleared and not loaded.
    int LoadDirectory(const std::string& dir);

    /// The count of every child, leaving out what the special folders hold (each of them still
    /// counts as one).
    int TotalCount() const override;

    /// Sorts like any folder, then puts the special folders last in the order search result,
    /// printer, clipboard, trash.
    void Sort(std::uint8_t code) override;

    /// Always fails with `EVMTypeError` ("TVestamoor.AssignToFolder"): the root is not copied.
    void AssignToFolder(TVMFolder* target) override;

protected:
    /// Forgets a special folder that left the root.
    void FolderRemoved(TVMFolder* folder) override;

private:
    /// The special folders in the order in which they stand last after a sort; null for those
    /// that left the root.
    std::array<TVMFolder*, 4> Specials() const;

    TVMSearchFolder* searchResult_ = nullptr;
    TVMSearchFolder* printer_ = nullptr;
    TVMSearchFolder* clipboard_ = nullptr;
    TVMTrashFolder* trash_ = nullptr;
};
