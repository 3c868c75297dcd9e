// Puts any bytes in place of the trash file "Trash.DAT" of a scratch data folder and runs the
// store root over it: making the root reads and purges the trash, and deleting the root writes
// the trash back when it changed. A trash file that cannot be read must make the root fail with
// a documented error and stay byte for byte as it was; a trash that was read is written back,
// if at all, as a file that reads again to exactly what the trash held; and nothing may appear
// in the data folder or beside it but the trash file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "fuzz/StoreChecks.h"
#include "fuzz/TScratchFolder.h"
#include "fuzz/TTrashScene.h"

namespace {

void ExpectOnlyTheTrashFile(const TTrashScene& scene) {
    if (TScratchFolder::Entries(scene.Scratch.Path()) != std::vector<std::string>{"data"}) {
        FuzzFail("a file was written beside the data folder");
    }
    if (TScratchFolder::Entries(scene.Data) != std::vector<std::string>{"Trash.DAT"}) {
        FuzzFail("a file other than the trash file was left in the data folder");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TTrashScene scene;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TScratchFolder::Write(scene.TrashFile, bytes);
    DataDir = scene.Data.string();
    std::string saveError;
    TVMTrashFolder::OnSaveError = [&](const std::string& message) { saveError = message; };

    std::unique_ptr<TVestamoor> root;
    std::string error;
    if (!ReadsCleanly([&] { root = std::make_unique<TVestamoor>(); }, error)) {
        if (TScratchFolder::Read(scene.TrashFile) != bytes) {
            FuzzFail("a trash file that could not be read was changed");
        }
        ExpectOnlyTheTrashFile(scene);
        return 0;
    }

    TVMTrashFolder* trash = root->Trash();
    if (!trash->Loaded()) {
        FuzzFail("a trash that was read does not count as loaded");
    }
    // Inputs of odd length also put a note into the trash, so that the write at the end runs
    // for trash files that the purge left unchanged too.
    if (size % 2 == 1) {
        trash->NewNote()->SetText("deleted");
    }
    // The write at the end purges first; purging here as well lets the items that the file
    // must then hold be taken down beforehand.
    trash->Purge();
    const bool changed = trash->IsModified();
    const std::vector<std::string> items = StoredItems(*trash);
    root.reset();
    TVMTrashFolder::OnSaveError = nullptr;
    if (!saveError.empty()) {
        FuzzFail("the trash could not be written: " + saveError);
    }
    ExpectOnlyTheTrashFile(scene);
    if (!changed) {
        if (TScratchFolder::Read(scene.TrashFile) != bytes) {
            FuzzFail("a trash that nothing changed rewrote its file");
        }
        return 0;
    }
    TVestamoorFile reread(nullptr);
    if (!ReadsCleanly([&] { reread.LoadFromFile(scene.TrashFile.string()); }, error)) {
        FuzzFail("the trash file written does not read back: " + error);
    }
    ExpectSameItems(items, StoredItems(reread), "the trash written and read back");
    return 0;
}
