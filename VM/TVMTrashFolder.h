#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "VM/TVestamoorFile.h"

/// How long the trash keeps an item, by the age of its stamp: 0 one hour, 1 two hours, 2 four
/// hours, 3 one day, 4 two days, 5 four days, 6 one week, 7 two weeks, 8 (the initial value)
/// 31 days; any other code keeps everything.
extern std::uint8_t TrashKeep;

/// The trash: a store file with the fixed title "Удаленные" and the fixed file
/// `DataDir` + "/Trash.DAT". It reads its file when it is made, removes what is older than
/// `TrashKeep` after every read and before every write, and writes itself back when it is
/// deleted and has changed.
class TVMTrashFolder : public TVestamoorFile {
public:
    /// Receives the message of a failed write at deletion, which cannot leave a destructor.
    /// Unassigned, the message is logged as a warning under "vestamoor.trash".
    static std::function<void(const std::string& message)> OnSaveError;

    /// Appends the trash to `root` and reads the trash file if anything of its name exists. A
    /// file that cannot be read, and an entry that is no file (a folder, a FIFO, a loop of
    /// links), make the constructor fail with the read's error; the trash then leaves `root`
    /// again without writing anything.
    explicit TVMTrashFolder(TVMFolder* root);

    /// Saves (purging first) when loaded and modified, then deletes the content.
    ~TVMTrashFolder() override;

    /// Reads the file, then purges.
    void LoadFromFile(const std::string& fileName) override;

    /// Purges, then writes the file.
    void SaveToFile(const std::string& fileName) override;

    /// Deletes every item older than the period that `TrashKeep` selects.
    void Purge();

    /// Deletes every item at any depth whose stamp is earlier than `cutoff`; a folder that goes
    /// takes everything still in it along. The trash itself stays.
    void PurgeBefore(TDateTime cutoff);

private:
    static void ReportSaveError(const std::string& message);
};
