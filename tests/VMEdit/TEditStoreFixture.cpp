/*
 * Sets up a small data folder on the disk, opens it with a loader, a session and a saver, and
 * turns trees into text that tests can compare. Open() must come before items are looked up or
 * saved; calling it again drops what is in memory and reads the disk anew, like a restart. The
 * tree in memory and the tree on the disk are drawn by the same function, so their shapes can be
 * compared directly.
 */
#include "tests/VMEdit/TEditStoreFixture.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "VM/VM.h"
#include "VMEdit/TEditorText.h"
#include "tests/support/SampleTrees.h"

namespace {

std::string Utf8(std::string_view text) {
    return TEditorText::ToEditor(text).toStdString();
}

// Top-level folders without a file are left out. The map sorts the lines by file name, so the
// result does not depend on the order of the folders in the root.
std::string RootShape(TVestamoor& root) {
    std::map<std::string, std::string> lines;
    std::string trash;
    for (int i = 0; i < root.FolderCount(); ++i) {
        const auto* file = dynamic_cast<const TVestamoorFile*>(root.Folders(i));
        if (file == nullptr) {
            continue;
        }
        const std::string name = Utf8(file->FileName().substr(file->FileName().rfind('/') + 1));
        const std::string line = name + ": " + Shape(*file) + "\n";
        if (file == root.Trash()) {
            trash = line;
        } else {
            // Appending keeps both lines if two folders have the same file name, where assigning
            // would hide one.
            lines[name] += line;
        }
    }
    std::string shape;
    for (const auto& [name, line] : lines) {
        shape += line;
    }
    return shape + trash;
}

}  // namespace

// Rounded down to a whole second, 86400 to the day, because stamps are stored without fractions
// and would otherwise differ after being read back.
TEditStoreFixture::TEditStoreFixture() : clock(std::floor(Now() * 86400.0) / 86400.0) {
    WriteStores();
}

void TEditStoreFixture::WriteStores() const {
    std::filesystem::remove_all(Data());
    std::filesystem::create_directory(Data());
    WriteStore("Notes.VMF", "Notes", [](TVMFolder& notes) {
        AddNote(&notes, "alpha", At(2020, 1, 1, 10));
        AddNote(&notes, "beta", At(2020, 1, 2, 10));
        AddNote(AddFolder(&notes, "Sub", At(2020, 1, 3, 10)), "gamma", At(2020, 1, 4, 10));
    });
    WriteStore("Work.VMF", "Work",
               [](TVMFolder& work) { AddNote(&work, "delta\r\nsecond line", At(2021, 6, 1, 9)); });
}

// The handler uses the saver, so it is taken off before the saver goes. The saver was built on the
// session and goes before it.
TEditStoreFixture::~TEditStoreFixture() {
    if (session) {
        session->OnForget = nullptr;
    }
    saver.reset();
    session.reset();
}

void TEditStoreFixture::WriteStore(const std::string& name, const std::string& title,
                                   const std::function<void(TVMFolder&)>& build) const {
    TVestamoorFile file(nullptr);
    file.SetText(title);
    file.SetStamp(At(2019, 12, 31, 23, 59, 59));
    build(file);
    file.SaveToFile(File(name));
}

void TEditStoreFixture::Open() {
    if (session) {
        session->OnForget = nullptr;
    }
    saver.reset();
    session.reset();
    load = TStoreLoad::Read(Data());
    // The session refers to the loaded root, so the old one had to go before load was replaced.
    // The clock function reads the member at each call, so a test can change the time of an open
    // session.
    session =
        std::make_unique<TEditSession>(*load.Root, std::move(load.Dates), [this] { return clock; });
    saver = std::make_unique<TStoreSaver>(*session, writer, load);
    session->OnForget = [this](const std::unordered_set<const TVMNote*>& items) {
        saver->Forgotten(items);
    };
}

// An empty path gives the root. At each step folders are tried before notes and the first matching
// title wins, so a note with the same title as a folder beside it cannot be reached.
TVMNote* TEditStoreFixture::Item(const std::string& path) const {
    std::istringstream steps(path);
    std::string step;
    TVMNote* at = load.Root.get();
    while (std::getline(steps, step, '/')) {
        auto* folder = dynamic_cast<TVMFolder*>(at);
        TVMNote* next = nullptr;
        if (folder == load.Root.get() && step == "Trash") {
            next = load.Root->Trash();
        }
        for (int i = 0; folder != nullptr && next == nullptr && i < folder->FolderCount(); ++i) {
            if (Utf8(folder->Folders(i)->Title()) == step) {
                next = folder->Folders(i);
            }
        }
        for (int i = 0; folder != nullptr && next == nullptr && i < folder->NoteCount(); ++i) {
            if (Utf8(folder->Notes(i)->Title()) == step) {
                next = folder->Notes(i);
            }
        }
        EXPECT_NE(next, nullptr) << "no item " << step << " on the way to " << path;
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
    }
    return at;
}

TVMFolder* TEditStoreFixture::Folder(const std::string& path) const {
    return dynamic_cast<TVMFolder*>(Item(path));
}

std::string TEditStoreFixture::Shape() const {
    return RootShape(*load.Root);
}

std::string TEditStoreFixture::DiskShape() const {
    // DataDir is put back after the read, so that looking at the disk does not change the setting
    // for the open session.
    const std::string dataDir = DataDir;
    TStoreLoad fresh = TStoreLoad::Read(Data());
    DataDir = dataDir;
    return RootShape(*fresh.Root);
}

void TEditStoreFixture::Save() {
    saver->SaveNow();
    for (const TStoreSaver::TFailure& failure : saver->TakeFailures()) {
        ADD_FAILURE() << failure.FileName << ": " << failure.Message;
    }
    for (const TStoreSaver::TConflict& conflict : saver->TakeConflicts()) {
        ADD_FAILURE() << "conflict: " << conflict.FileName;
    }
}

std::map<std::string, std::string> TEditStoreFixture::Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Data())) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = TTempDir::Read(entry.path().string());
        }
    }
    return files;
}
