#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "VMEdit/TBackgroundWriter.h"
#include "VMEdit/TEditSession.h"
#include "VMEdit/TStoreLoad.h"
#include "VMEdit/TStoreSaver.h"
#include "platform/DateTime.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"

class TVMFolder;

/// A data folder of the test's own with two store files, opened as the working window opens
/// its folder: "Notes.VMF" holds the folder Notes with the notes alpha and beta and the folder
/// Sub, which holds gamma; "Work.VMF" holds Work with delta. Every stamp is fixed, so that a
/// file saved from the same tree has the same bytes. The session's clock stands still.
class TEditStoreFixture : public testing::Test {
public:
    TEditStoreFixture();
    ~TEditStoreFixture() override;

    /// The data folder and a file in it.
    std::string Data() const { return dir.File("data"); }
    std::string File(const std::string& name) const { return Data() + "/" + name; }

    /// Makes the data folder anew with the two store files above, and nothing else.
    void WriteStores() const;

    /// Writes a store file `name` whose folder `build` fills.
    void WriteStore(const std::string& name, const std::string& title,
                    const std::function<void(TVMFolder&)>& build) const;

    /// Reads the data folder as the window does, and starts a session over it.
    void Open();

    /// The item at `path`: titles from the top-level folder down, "/" between them; "Trash" for
    /// the trash. Fails the test when there is none.
    TVMNote* Item(const std::string& path) const;
    TVMFolder* Folder(const std::string& path) const;

    /// One line per top-level folder of the root that has a file (the trash last): the file's
    /// name, then the folder's shape: its title and, in brackets, its notes' titles and its
    /// sub-folders' shapes.
    std::string Shape() const;

    /// The shape of what the data folder holds on the disk now, read afresh.
    std::string DiskShape() const;

    /// Saves everything and fails the test on a failure or conflict.
    void Save();

    /// The bytes of every file of the data folder.
    std::map<std::string, std::string> Files() const;

    TDateTime clock;
    TTempDir dir;
    TStoreSettingsScope settings{dir.Path().string()};
    TStoreLoad load;
    std::unique_ptr<TEditSession> session;
    TBackgroundWriter writer;
    std::unique_ptr<TStoreSaver> saver;
};
