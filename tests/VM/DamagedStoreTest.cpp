#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TStoreSettingsScope.h"
#include "tests/support/TTempDir.h"
#include "tests/support/Unprivileged.h"

// Every kind of damage a store file can suffer, each tried the three ways the program meets a
// store file: opened on its own (whole and header-first), found by the scan of a data folder,
// and read as the trash file when the store root is made. Each gives its exact error and leaves
// the store in the state that the failure handling describes; no file is changed.

namespace {

// How the damaged entry comes about: a fixture of tests/data, or a state of the filesystem
// that a file cannot carry.
enum class TMade { Fixture, Directory, Fifo, LinkLoop, Unreadable, Locked };

// The errors, "" for a file that opens; "%s" stands for the path.
constexpr const char* Opens = "";
constexpr const char* Invalid = "Invalid VMF file";
constexpr const char* Short = "Stream read error";
constexpr const char* NoDate = "Invalid argument to date encode";
constexpr const char* NoTime = "Invalid argument to time encode";
constexpr const char* CannotOpen = "Cannot open file %s";
constexpr const char* CannotOpenFolder = "Cannot open file %s: a directory, not a regular file";
constexpr const char* CannotOpenFifo = "Cannot open file %s: a FIFO, not a regular file";
constexpr const char* CannotOpenLoop = "Cannot open file %s: a loop of symbolic links";
constexpr TMade Fixture = TMade::Fixture;

struct TDamage {
    const char* Name;
    TMade Made;
    // The error of the whole read and of the header-first read.
    const char* Error;
    const char* HeaderOnlyError;
    // What the folder holds after the whole read: its header count and the notes and
    // sub-folders it read before it stopped.
    int HeaderCount;
    int Notes;
    int Folders;
};

const TDamage Damages[] = {
    // The header.
    {"magic-lowercase-letter.VMF", Fixture, Invalid, Invalid, 0, 0, 0},
    {"magic-16th-byte-not-zero.VMF", Fixture, Invalid, Invalid, 0, 0, 0},
    {"zero-length.VMF", Fixture, Short, Short, 0, 0, 0},
    {"truncated-in-header.VMF", Fixture, Short, Short, 0, 0, 0},
    {"header-count-says-99.VMF", Fixture, Opens, Opens, 99, 1, 0},
    {"header-padding-not-zero.VMF", Fixture, Opens, Opens, 1, 1, 0},
    // A record cut at each of its fields.
    {"truncated-in-folder-stamp.VMF", Fixture, Short, Short, 1, 0, 0},
    {"truncated-in-folder-text-length.VMF", Fixture, Short, Short, 1, 0, 0},
    {"truncated-in-folder-text.VMF", Fixture, Short, Short, 1, 0, 0},
    {"truncated-in-note-count.VMF", Fixture, Short, Opens, 1, 0, 0},
    {"truncated-in-note-stamp.VMF", Fixture, Short, Opens, 1, 1, 0},
    {"truncated-in-note-text-length.VMF", Fixture, Short, Opens, 1, 1, 0},
    {"truncated-in-note-text.VMF", Fixture, Short, Opens, 1, 1, 0},
    {"truncated-in-folder-count.VMF", Fixture, Short, Opens, 1, 1, 0},
    {"truncated-in-sub-folder-note.VMF", Fixture, Short, Opens, 3, 1, 1},
    {"trailing-bytes-after-record.VMF", Fixture, Opens, Opens, 1, 1, 0},
    // A count and its complement that disagree.
    {"folder-text-length-check-word-wrong.VMF", Fixture, Invalid, Invalid, 1, 0, 0},
    {"note-count-check-word-wrong.VMF", Fixture, Invalid, Opens, 1, 0, 0},
    {"folder-count-check-word-wrong.VMF", Fixture, Invalid, Opens, 1, 1, 0},
    // Lengths and counts that no writer produces.
    {"text-length-negative.VMF", Fixture, Short, Short, 1, 0, 0},
    {"text-length-2GiB-in-100-bytes.VMF", Fixture, Short, Short, 1, 0, 0},
    {"note-count-2G-with-one-note.VMF", Fixture, Short, Opens, 1, 2, 0},
    {"note-count-negative.VMF", Fixture, Opens, Opens, 0, 0, 0},
    // Dates and times that do not exist.
    {"folder-stamped-hour-24.VMF", Fixture, NoTime, NoTime, 1, 0, 0},
    {"note-stamped-31-april.VMF", Fixture, NoDate, Opens, 1, 1, 0},
    {"note-stamped-29-february-1999.VMF", Fixture, NoDate, Opens, 1, 1, 0},
    // Nesting on both sides of the bound.
    {"nested-1000-deep.VMF", Fixture, Opens, Opens, 999, 0, 1},
    {"nested-1001-deep.VMF", Fixture, Invalid, Opens, 1000, 0, 1},
    // What the filesystem can do to a store file.
    {"a directory named like a store file", TMade::Directory, CannotOpenFolder, CannotOpenFolder, 0,
     0, 0},
    {"a FIFO named like a store file", TMade::Fifo, CannotOpenFifo, CannotOpenFifo, 0, 0, 0},
    {"a loop of links named like a store file", TMade::LinkLoop, CannotOpenLoop, CannotOpenLoop, 0,
     0, 0},
    {"a file without read permission", TMade::Unreadable, CannotOpen, CannotOpen, 0, 0, 0},
    {"a file held locked by another opener", TMade::Locked, CannotOpen, CannotOpen, 0, 0, 0},
};

std::string WithPath(const std::string& error, const std::string& path) {
    const std::size_t at = error.find("%s");
    return at == std::string::npos ? error : error.substr(0, at) + path + error.substr(at + 2);
}

std::string FolderState(bool loaded, int headerCount, int notes, int folders) {
    return std::string(loaded ? "loaded" : "not loaded") + ", header " +
           std::to_string(headerCount) + ", " + std::to_string(notes) + " notes, " +
           std::to_string(folders) + " folders";
}

std::string FolderState(const TVestamoorFile& file) {
    return FolderState(file.Loaded(), file.HeaderCount(), file.NoteCount(), file.FolderCount());
}

std::string Outcome(const std::string& error, const std::string& success) {
    return error.empty() ? success : error;
}

// Lets every user read a file, or enter and list a folder, whatever the umask made of it.
void Share(const std::string& path) {
    using std::filesystem::perms;
    const perms read = perms::owner_read | perms::group_read | perms::others_read;
    const perms enter = perms::owner_exec | perms::group_exec | perms::others_exec;
    std::filesystem::permissions(
        path, std::filesystem::is_directory(path) ? read | enter | perms::owner_write : read,
        std::filesystem::perm_options::add);
}

// A data folder in which the damaged entry "m.VMF" stands between two good store files, and a
// folder that holds the damaged entry as the trash file.
class TScene {
public:
    TScene() {
        Share(dir_.Path().string());
        for (const char* folder : {"data", "trash", "empty"}) {
            std::filesystem::create_directory(dir_.File(folder));
            Share(dir_.File(folder));
        }
        for (const char* name : {"data/a.VMF", "data/z.VMF"}) {
            Share(dir_.Write(name, FixtureBytes("worked-example.VMF")));
        }
    }

    ~TScene() {
        for (const int holder : holders_) {
            ::close(holder);
        }
    }

    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;

    std::string Data() const { return dir_.File("data"); }
    std::string Damaged() const { return dir_.File(DamagedPath); }
    std::string TrashFolder() const { return dir_.File("trash"); }
    std::string TrashFile() const { return dir_.File(TrashFilePath); }
    std::string Empty() const { return dir_.File("empty"); }

    /// Makes the damaged entry as "m.VMF" of the data folder and as the trash file.
    void Make(const TDamage& damage) {
        for (const char* name : {DamagedPath, TrashFilePath}) {
            MakeAt(damage, name);
        }
    }

    /// The bytes that a damaged entry that is a file holds.
    static std::string BytesOf(const TDamage& damage) {
        return FixtureBytes(damage.Made == TMade::Fixture ? damage.Name : "worked-example.VMF");
    }

    /// The bytes of a file of the scene, also of one that nobody may read.
    std::string Read(const std::string& path) const {
        std::filesystem::permissions(path, std::filesystem::perms::owner_read,
                                     std::filesystem::perm_options::add);
        return TTempDir::Read(path);
    }

private:
    static constexpr const char* DamagedPath = "data/m.VMF";
    static constexpr const char* TrashFilePath = "trash/Trash.DAT";

    void MakeAt(const TDamage& damage, const char* name) {
        const std::string path = dir_.File(name);
        if (damage.Made == TMade::Directory) {
            std::filesystem::create_directory(path);
            return;
        }
        if (damage.Made == TMade::Fifo) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path;
            return;
        }
        if (damage.Made == TMade::LinkLoop) {
            const std::string other = path + ".loop";
            std::filesystem::create_symlink(std::filesystem::path(other).filename(), path);
            std::filesystem::create_symlink(std::filesystem::path(path).filename(), other);
            return;
        }
        Share(dir_.Write(name, BytesOf(damage)));
        if (damage.Made == TMade::Unreadable) {
            std::filesystem::permissions(path, std::filesystem::perms::none);
        } else if (damage.Made == TMade::Locked) {
            const int holder = ::open(path.c_str(), O_RDONLY);
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0) << path;
            holders_.push_back(holder);
        }
    }

    TTempDir dir_;
    std::vector<int> holders_;
};

std::string ObserveOpen(const TScene& scene, bool loadOnOpen) {
    LoadOnOpen = loadOnOpen;
    TVestamoorFile file(nullptr);
    const std::string error = ErrorOf([&] { file.Open(scene.Damaged()); });
    return Outcome(error, "opened") + "; " + FolderState(file);
}

std::string ObserveLoadDirectory(const TScene& scene) {
    LoadOnOpen = true;
    DataDir = scene.Empty();
    TVestamoor root;
    int count = 0;
    const std::string error = ErrorOf([&] { count = root.LoadDirectory(scene.Data()); });
    std::string text = Outcome(error, "returned " + std::to_string(count));
    for (int i = 4; i < root.FolderCount(); ++i) {
        const auto* file = dynamic_cast<const TVestamoorFile*>(root.Folders(i));
        text += " | " + std::filesystem::path(file->FileName()).filename().string() + " " +
                FolderState(*file);
    }
    return text;
}

std::string ObserveTrash(const TScene& scene) {
    DataDir = scene.TrashFolder();
    return Outcome(ErrorOf([] { TVestamoor root; }), "made");
}

std::string Observe(const TScene& scene) {
    return "Open: " + ObserveOpen(scene, true) +
           "\nHeader-first Open: " + ObserveOpen(scene, false) +
           "\nLoadDirectory: " + ObserveLoadDirectory(scene) + "\nTrash: " + ObserveTrash(scene);
}

std::string Expected(const TDamage& damage, const TScene& scene) {
    const std::string good = FolderState(true, 1, 1, 0);
    const std::string error = WithPath(damage.Error, scene.Damaged());
    const std::string state =
        FolderState(error.empty(), damage.HeaderCount, damage.Notes, damage.Folders);
    const std::string headerOnlyError = WithPath(damage.HeaderOnlyError, scene.Damaged());

    // The listing of the data folder passes over what is no file; the trash reads whatever
    // stands where its file belongs.
    std::string scan;
    if (damage.Made == TMade::Directory || damage.Made == TMade::Fifo ||
        damage.Made == TMade::LinkLoop) {
        scan = "returned 2 | a.VMF " + good + " | z.VMF " + good;
    } else if (error.empty()) {
        scan = "returned 3 | a.VMF " + good + " | m.VMF " + state + " | z.VMF " + good;
    } else {
        scan = error + " | a.VMF " + good + " | m.VMF " + state;
    }
    const std::string trash = Outcome(WithPath(damage.Error, scene.TrashFile()), "made");
    return "Open: " + Outcome(error, "opened") + "; " + state +
           "\nHeader-first Open: " + Outcome(headerOnlyError, "opened") + "; " +
           FolderState(false, damage.HeaderCount, 0, 0) + "\nLoadDirectory: " + scan +
           "\nTrash: " + trash;
}

}  // namespace

TEST(DamagedStoreTest, EveryDamageGivesItsErrorAndChangesNoFile) {
    for (const TDamage& damage : Damages) {
        TScene scene;
        TStoreSettingsScope settings(scene.Empty());
        scene.Make(damage);

        const std::string observed = damage.Made == TMade::Unreadable
                                         ? RunUnprivileged([&] { return Observe(scene); })
                                         : Observe(scene);
        EXPECT_EQ(observed, Expected(damage, scene)) << damage.Name;

        // Nothing writes a store file; a trash that was read may be purged and written back,
        // but one that failed never is.
        EXPECT_EQ(scene.Read(scene.Data() + "/a.VMF"), FixtureBytes("worked-example.VMF"));
        if (damage.Made == TMade::Fixture || damage.Made == TMade::Unreadable ||
            damage.Made == TMade::Locked) {
            EXPECT_EQ(scene.Read(scene.Damaged()), TScene::BytesOf(damage)) << damage.Name;
            if (*damage.Error != '\0') {
                EXPECT_EQ(scene.Read(scene.TrashFile()), TScene::BytesOf(damage)) << damage.Name;
            }
        }
    }
}
