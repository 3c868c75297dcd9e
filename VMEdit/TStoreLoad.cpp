#include "VMEdit/TStoreLoad.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VMEdit/ItemWalk.h"
#include "VMEdit/TTrashTrailer.h"

namespace {

// A code that keeps everything: the trash is read without its purge, so that the dates kept
// after its record match its items in the order of the record; the purge follows at once.
constexpr std::uint8_t KeepEverything = 255;

class TTrashKeepScope {
public:
    explicit TTrashKeepScope(std::uint8_t code) : old_(TrashKeep) { TrashKeep = code; }
    ~TTrashKeepScope() { TrashKeep = old_; }
    TTrashKeepScope(const TTrashKeepScope&) = delete;
    TTrashKeepScope& operator=(const TTrashKeepScope&) = delete;

private:
    std::uint8_t old_;
};

// The whole file when it ends in a block of kept dates; empty otherwise, so that a trash
// without one is read only once.
std::string BytesWithTrailer(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    file.seekg(-static_cast<std::streamoff>(TTrashTrailer::EndSize), std::ios::end);
    std::string end(TTrashTrailer::EndSize, '\0');
    if (!file.read(end.data(), static_cast<std::streamsize>(end.size())) ||
        end.compare(end.size() - 12, 12, std::string_view("Trash dates\0", 12)) != 0) {
        return {};
    }
    file.seekg(0, std::ios::beg);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

TStoreLoad TStoreLoad::Read(const std::string& folder) {
    TStoreLoad load;
    DataDir = folder;
    const std::string trashName = folder + "/Trash.DAT";
    const TDiskSignature trashSignature = TDiskSignature::Of(trashName);
    {
        const TTrashKeepScope keep(KeepEverything);
        try {
            load.Root = std::make_unique<TVestamoor>();
        } catch (const std::exception& e) {
            load.Damaged.push_back({trashName, e.what()});
            load.TrashDamaged = true;
            // The trash reads DataDir + "/Trash.DAT" when it is made. Inside the damaged file
            // there is no such file, so the root gets an empty trash, and the file is left alone.
            DataDir = trashName;
            load.Root = std::make_unique<TVestamoor>();
            DataDir = folder;
        }
    }
    TVMTrashFolder* trash = load.Root->Trash();
    if (!load.TrashDamaged && trashSignature.Exists) {
        load.Signatures[trashName] = trashSignature;
        const std::string bytes = BytesWithTrailer(trashName);
        if (!bytes.empty()) {
            TTrashTrailer::Read(bytes, *trash, load.Dates);
        }
    }
    trash->Purge();
    // Only the addresses of the items the purge deleted are compared; none is read.
    std::unordered_set<const TVMNote*> kept;
    WalkContent(trash, [&](TVMNote* item) { kept.insert(item); });
    load.Dates.KeepOnly(kept);
    for (const std::string& fileName : TVestamoor::StoreFilesIn(folder)) {
        const TDiskSignature signature = TDiskSignature::Of(fileName);
        TVestamoorFile* file = load.Root->NewFile();
        try {
            file->Open(fileName);
            load.Signatures[fileName] = signature;
        } catch (const std::exception& e) {
            load.Damaged.push_back({fileName, e.what()});
            delete file;
        }
    }
    return load;
}
