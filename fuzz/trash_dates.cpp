// Puts any bytes in place of the trash file "Trash.DAT" of a scratch data folder and reads the
// folder as the working window does (`TStoreLoad`), with the dates that the block after the
// trash's record keeps for its items. A trash that cannot be read must be reported and stay
// byte for byte as it was; a block that does not belong to its record keeps no date; and a
// trash that was read is written back with its block as the window writes it, which reads
// again to the same items with the same kept dates.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VM/VMStream.h"
#include "VMEdit/ItemWalk.h"
#include "VMEdit/TBackgroundWriter.h"
#include "VMEdit/TEditSession.h"
#include "VMEdit/TStoreLoad.h"
#include "VMEdit/TStoreSaver.h"
#include "fuzz/StoreChecks.h"
#include "fuzz/TScratchFolder.h"
#include "fuzz/TTrashScene.h"
#include "platform/TMemoryStream.h"

namespace {

// The kept date of each item of the trash in the order of its record, as the file keeps it:
// the timestamp record, or nothing.
std::vector<std::string> KeptDates(TVMTrashFolder& trash, const TTrashDates& dates) {
    std::vector<std::string> kept;
    WalkContent(&trash, [&](TVMNote* item) {
        TMemoryStream record;
        if (const std::optional<TDateTime> own = dates.Own(item)) {
            WriteStamp(record, *own);
        }
        kept.push_back(record.Bytes());
    });
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TTrashScene scene;
    static TBackgroundWriter writer;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TScratchFolder::Write(scene.TrashFile, bytes);
    TVMTrashFolder::OnSaveError = [](const std::string&) {};

    TStoreLoad load = TStoreLoad::Read(scene.Data.string());
    TVMTrashFolder& trash = *load.Root->Trash();
    if (load.TrashDamaged) {
        if (load.Damaged.empty() || load.Damaged.front().FileName != scene.TrashFile.string()) {
            FuzzFail("a trash that could not be read is not named");
        }
        if (TScratchFolder::Read(scene.TrashFile) != bytes) {
            FuzzFail("a trash file that could not be read was changed");
        }
        return 0;
    }
    std::size_t items = 0;
    WalkContent(&trash, [&](TVMNote*) { ++items; });
    if (load.Dates.Size() > items) {
        FuzzFail("dates are kept for items that are not in the trash");
    }
    const std::vector<std::string> stored = StoredItems(trash);

    TEditSession session(*load.Root, std::move(load.Dates));
    const std::vector<std::string> kept = KeptDates(trash, session.Dates());
    session.Unsaved(&trash);
    TStoreSaver saver(session, writer, load);
    saver.SaveNow();
    if (!saver.TakeFailures().empty() || !saver.TakeConflicts().empty() ||
        !saver.LastRoundSaved()) {
        FuzzFail("the trash that was read could not be written back");
    }
    TStoreLoad again = TStoreLoad::Read(scene.Data.string());
    if (again.TrashDamaged) {
        FuzzFail("the trash written back does not read: " + again.Damaged.front().Message);
    }
    TVMTrashFolder& reread = *again.Root->Trash();
    ExpectSameItems(stored, StoredItems(reread), "the trash written and read back");
    if (KeptDates(reread, again.Dates) != kept) {
        FuzzFail("the kept dates written do not read back");
    }
    return 0;
}
