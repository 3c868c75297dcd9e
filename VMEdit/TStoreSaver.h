#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "VMEdit/TDiskSignature.h"

class TBackgroundWriter;
class TEditSession;
class TFileWrite;
class TStoreLoad;
class TVMNote;
class TVestamoorFile;

/// Writes what the window changed: each store file that changed (and the trash) whole, through
/// the atomic save, and, once everything is on the disk, removes the files of folders that left
/// the root. Files the window could not read at start are never written.
///
/// A save is a round: `Start` makes the bytes of every changed file on this thread, in one go,
/// so that the store cannot change under them, and hands them to the background writer as they
/// are made; `Collect` takes the results when the writer says it is done. A change made during
/// a round is saved by the next one. Nothing that failed is lost: the folder stays changed and
/// the next round writes it again, and the file on the disk stays as it was.
///
/// Before it writes over or removes a file, the writer looks whether the disk still shows it as
/// the window last read or wrote it; a file that another program changed meanwhile is left
/// alone and comes back as a conflict, for the user to choose (`Resolve`).
class TStoreSaver {
public:
    struct TFailure {
        std::string FileName;
        std::string Message;
    };

    /// A file that another program changed since the window read or wrote it.
    struct TConflict {
        std::string FileName;
        /// The folder the window would write there, or null for a file the window would
        /// remove, as its folder left the root.
        TVestamoorFile* File = nullptr;
    };

    enum TResolution {
        /// The window's version wins: the file is written over, or removed.
        srWindow,
        /// Both are kept: the window's folder goes to a file of its own, named from its title,
        /// and the other program's file is read as one more folder; for the trash, the other
        /// program's items join the window's.
        srBoth,
    };

    /// A saver for the store of `session`, read by `load`, writing through `writer`.
    TStoreSaver(TEditSession& session, TBackgroundWriter& writer, const TStoreLoad& load);
    ~TStoreSaver();
    TStoreSaver(const TStoreSaver&) = delete;
    TStoreSaver& operator=(const TStoreSaver&) = delete;

    /// Whether a round is under way.
    bool Busy() const { return round_; }

    /// Whether there is anything to save: a changed file, or a file to remove.
    bool HasWork() const;

    /// Starts a round, unless one is under way. The trash is purged before it is written.
    void Start();

    /// Takes the results of the writes that are over; when all of the round's are, removes what
    /// is to be removed and ends the round. Answers whether the round ended.
    bool Collect();

    /// Whether the last round that ended wrote and removed everything it was to.
    bool LastRoundSaved() const { return lastSaved_; }

    /// Waits for the round under way, if any, and ends it.
    void WaitForRound();

    /// Saves everything now: waits for the round under way, then runs one more and waits for
    /// it. For the window's closing.
    void SaveNow();

    /// The failures since the last call, each file's message once until it is saved.
    std::vector<TFailure> TakeFailures();
    /// The conflicts since the last call. The file stays unwritten until it is resolved.
    std::vector<TConflict> TakeConflicts();
    void Resolve(const TConflict& conflict, TResolution resolution);

    /// Items that are about to go (`TEditSession::OnForget`): writes of their files are not
    /// noted as saved.
    void Forgotten(const std::unordered_set<const TVMNote*>& items);

private:
    struct TPending {
        TVestamoorFile* File;
        std::string FileName;
        std::uint64_t Generation;
        std::shared_ptr<TFileWrite> Write;
    };

    /// The store files to keep: the root's file-backed folders with their content in memory.
    std::vector<TVestamoorFile*> Files() const;
    /// Gives every file a name of its own: new files, and a file whose name another one has.
    void NameFiles(const std::vector<TVestamoorFile*>& files);
    void Write(TVestamoorFile* file);
    void Finished(const TPending& pending);
    /// Removes the files of folders that left the root, when nothing is left unsaved.
    void Remove();
    void Fail(const std::string& fileName, const std::string& message);
    /// Reads the other program's file as a new folder, or its trash into the window's.
    void ReadOther(const std::string& fileName, TVestamoorFile* file);

    TEditSession& session_;
    TBackgroundWriter& writer_;
    bool trashWritable_;
    std::set<std::string> refused_;
    // Every file the window read or wrote, as the disk showed it then.
    std::map<std::string, TDiskSignature> onDisk_;
    std::vector<TPending> pending_;
    std::set<std::string> unresolved_;
    std::map<std::string, std::string> reported_;
    std::vector<TFailure> failures_;
    std::vector<TConflict> conflicts_;
    bool round_ = false;
    bool roundFailed_ = false;
    bool lastSaved_ = true;
};
