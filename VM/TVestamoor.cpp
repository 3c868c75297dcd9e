/*
 * Builds the top of the store tree and keeps track of four special folders that live among its
 * ordinary children. The constructor makes them, FolderRemoved nulls the pointer of one that
 * leaves, and counting and sorting reach them through Specials, so both test for null.
 * LoadDirectory adds a file-backed child for each path that StoreFilesIn lists.
 */
#include "VM/TVestamoor.h"

#include "VM/EVMTypeError.h"
#include "VM/TVMSearchFolder.h"
#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoorFile.h"
#include "VM/VMTitles.h"
#include "platform/FileSystem.h"

TVestamoor::TVestamoor() : TVMFolder(nullptr) {
    AssignText(RootTitle);
    searchResult_ = new TVMSearchFolder(this);
    printer_ = new TVMSearchFolder(this);
    printer_->SetText(std::string(PrinterTitle) + "\r\n\r\n" + std::string(ReservedLine));
    clipboard_ = new TVMSearchFolder(this);
    clipboard_->SetText(std::string(ClipboardTitle) + "\r\n\r\n" + std::string(ReservedLine));
    trash_ = new TVMTrashFolder(this);
}

TVestamoorFile* TVestamoor::NewFile() {
    return new TVestamoorFile(this);
}

std::vector<std::string> TVestamoor::StoreFilesIn(const std::string& dir) {
    // A folder given with its final "/" names the same files, without a doubled separator.
    const std::string folder =
        dir.size() > 1 && dir.ends_with('/') ? dir.substr(0, dir.size() - 1) : dir;
    std::vector<std::string> paths;
    for (const std::string& name : FindFiles(folder + "/*.VMF")) {
        // The folder "/" keeps its slash above because of the size test, so it needs its own case:
        // "/" gives "/a.VMF", while "data/" gives "data/a.VMF".
        paths.push_back(folder == "/" ? "/" + name : folder + "/" + name);
    }
    return paths;
}

int TVestamoor::LoadDirectory(const std::string& dir) {
    int count = 0;
    for (const std::string& path : StoreFilesIn(dir)) {
        ++count;
        NewFile()->Open(path);
    }
    return count;
}

int TVestamoor::TotalCount() const {
    // Unsigned, so that header counts past the 32-bit range wrap around as in the folder count.
    auto count = static_cast<std::uint32_t>(TVMFolder::TotalCount());
    for (const TVMFolder* special : Specials()) {
        if (special != nullptr) {
            // The base count holds a special folder as one item plus its content: with 5 items in
            // the trash it adds 6, and taking 5 away leaves 1.
            count -= static_cast<std::uint32_t>(special->TotalCount());
        }
    }
    return static_cast<int>(count);
}

void TVestamoor::Sort(std::uint8_t code) {
    const std::array<TVMFolder*, 4> specials = Specials();
    std::array<bool, 4> present{};
    for (std::size_t i = 0; i < specials.size(); ++i) {
        // Taking the special folders out first keeps them out of the sort; only those that were
        // extracted are put back, in array order, which leaves them last.
        present[i] = specials[i] != nullptr && ExtractFolder(specials[i]);
    }
    TVMFolder::Sort(code);
    for (std::size_t i = 0; i < specials.size(); ++i) {
        if (present[i]) {
            RestoreFolder(specials[i]);
        }
    }
}

void TVestamoor::FolderRemoved(TVMFolder* folder) {
    if (folder == searchResult_) {
        searchResult_ = nullptr;
    } else if (folder == printer_) {
        printer_ = nullptr;
    } else if (folder == clipboard_) {
        clipboard_ = nullptr;
    } else if (folder == trash_) {
        trash_ = nullptr;
    }
}

std::array<TVMFolder*, 4> TVestamoor::Specials() const {
    return {searchResult_, printer_, clipboard_, trash_};
}

void TVestamoor::AssignToFolder(TVMFolder* /*target*/) {
    throw EVMTypeError("TVestamoor.AssignToFolder");
}
