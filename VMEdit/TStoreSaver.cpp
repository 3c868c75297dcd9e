/*
 * Saves the changed store files of a session in rounds and removes files whose folders are gone.
 * Start names the files and encodes the changed ones into queued writes, Collect passes finished
 * writes to Finished and, if none failed, calls Remove, and Resolve settles a clash so that a
 * later round can go on. These steps share onDisk_, the state in which known files are expected:
 * it is the condition for a write, the source of names to remove and part of the check for free
 * names. Names in unresolved_ are skipped until Resolve takes them out.
 */
#include "VMEdit/TStoreSaver.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "VM/TVMTrashFolder.h"
#include "VM/TVestamoor.h"
#include "VM/TVestamoorFile.h"
#include "VM/VMStream.h"
#include "VMEdit/ItemPlace.h"
#include "VMEdit/TBackgroundWriter.h"
#include "VMEdit/TEditSession.h"
#include "VMEdit/TFileWrite.h"
#include "VMEdit/TPieceStream.h"
#include "VMEdit/TStoreEncoder.h"
#include "VMEdit/TStoreLoad.h"
#include "VMEdit/TTrashTrailer.h"
#include "platform/TMemoryStream.h"

namespace {

// A file that cannot be opened gives an empty string, not an exception; the trailer reader answers
// false to that, as it is shorter than EndSize.
std::string FileBytes(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stamp as a store file holds it, to the second.
std::string StampRecord(TDateTime stamp) {
    // One stamp may come from memory and the other from a file just read, so both are encoded and
    // compared as bytes; what the record does not hold cannot make them differ.
    TMemoryStream stream;
    WriteStamp(stream, stamp);
    return stream.Bytes();
}

// Whether `a` and `b` are one item as two files hold it: the same kind, text, stamp and count.
bool SameItem(const TVMNote* a, const TVMNote* b) {
    // The cast gives null for a note, so only two notes or two folders can match, and TotalCount
    // is reached only when both are folders.
    const auto* folderA = dynamic_cast<const TVMFolder*>(a);
    const auto* folderB = dynamic_cast<const TVMFolder*>(b);
    return (folderA == nullptr) == (folderB == nullptr) && a->Text() == b->Text() &&
           StampRecord(a->Stamp()) == StampRecord(b->Stamp()) &&
           (folderA == nullptr || folderA->TotalCount() == folderB->TotalCount());
}

// Deletes the items of `other` that `trash` holds already, directly in it: the two trashes
// were one until the other program changed its copy.
void DropShared(TVMFolder& other, const TVMFolder& trash) {
    const auto held = [&trash](const TVMNote* item) {
        const bool folder = dynamic_cast<const TVMFolder*>(item) != nullptr;
        const int count = folder ? trash.FolderCount() : trash.NoteCount();
        for (int i = 0; i < count; ++i) {
            if (SameItem(folder ? trash.Folders(i) : trash.Notes(i), item)) {
                return true;
            }
        }
        return false;
    };
    // Both loops go from the last index down, so that a deletion can shift only items already
    // visited.
    for (int i = other.NoteCount() - 1; i >= 0; --i) {
        if (held(other.Notes(i))) {
            delete other.Notes(i);
        }
    }
    for (int i = other.FolderCount() - 1; i >= 0; --i) {
        if (held(other.Folders(i))) {
            delete other.Folders(i);
        }
    }
}

}  // namespace

TStoreSaver::TStoreSaver(TEditSession& session, TBackgroundWriter& writer, const TStoreLoad& load)
    : session_(session),
      writer_(writer),
      trashWritable_(!load.TrashDamaged),
      onDisk_(load.Signatures) {
    for (const TStoreLoad::TDamagedFile& damaged : load.Damaged) {
        // These names have no folder in memory to stand for them; refused_ keeps NameFiles from
        // giving them to a new folder.
        refused_.insert(damaged.FileName);
    }
}

// The writes under way go on without the saver; they only look at their own bytes.
TStoreSaver::~TStoreSaver() = default;

// A name that onDisk_ holds and this list lacks counts as a file to remove. Code that makes the
// trash unwritable must therefore drop its onDisk_ entry too, as ReadOther does.
std::vector<TVestamoorFile*> TStoreSaver::Files() const {
    TVestamoor& root = session_.Root();
    std::vector<TVestamoorFile*> files;
    for (int i = 0; i < root.FolderCount(); ++i) {
        auto* file = dynamic_cast<TVestamoorFile*>(root.Folders(i));
        if (file != nullptr && file->Loaded() && (trashWritable_ || file != root.Trash())) {
            files.push_back(file);
        }
    }
    return files;
}

bool TStoreSaver::HasWork() const {
    if (!pending_.empty()) {
        return true;
    }
    std::set<std::string> kept;
    for (const TVestamoorFile* file : Files()) {
        if (session_.IsChanged(file) && !unresolved_.contains(file->FileName())) {
            return true;
        }
        kept.insert(file->FileName());
    }
    // A known name without a folder is a removal still to do, so this can answer true although no
    // folder changed.
    for (const auto& [fileName, signature] : onDisk_) {
        if (!kept.contains(fileName) && !unresolved_.contains(fileName)) {
            return true;
        }
    }
    return false;
}

void TStoreSaver::Start() {
    if (round_) {
        return;
    }
    // The round opens even when no file needs writing: the first Collect then finds pending_ empty
    // and goes straight to the removals.
    round_ = true;
    roundFailed_ = false;
    std::vector<TVestamoorFile*> files = Files();
    TVMTrashFolder* trash = session_.Root().Trash();
    if (trashWritable_ && trash != nullptr && session_.IsChanged(trash)) {
        // Purging comes before the encoding, so the purged items are already absent from the
        // bytes. An unchanged trash is not purged here, as it would not be written.
        session_.PurgeTrash();
    }
    NameFiles(files);
    for (TVestamoorFile* file : files) {
        if (session_.IsChanged(file) && !unresolved_.contains(file->FileName())) {
            Write(file);
        }
    }
}

void TStoreSaver::NameFiles(const std::vector<TVestamoorFile*>& files) {
    std::set<std::string> names;
    // Names in use are gathered in a first pass, so that a new name cannot collide with a file
    // later in the list. With two folders named "a", the first keeps it and the second is emptied
    // here and named below.
    for (TVestamoorFile* file : files) {
        if (file->FileName().empty()) {
            continue;
        }
        // Two folders under one name would write over each other; the later gets a name of its
        // own.
        if (!names.insert(file->FileName()).second) {
            file->SetFileName(std::string());
            session_.Unsaved(file);
        }
    }
    const auto taken = [&](const std::string& name) {
        // A name in onDisk_ may belong to a file still waiting for removal, so it stays taken
        // until Remove drops the entry.
        return names.contains(name) || onDisk_.contains(name) || refused_.contains(name) ||
               unresolved_.contains(name);
    };
    for (TVestamoorFile* file : files) {
        if (file->FileName().empty()) {
            file->MakeFileName(taken);
            names.insert(file->FileName());
            // A data folder named on the command line may not exist until the first folder made
            // in it is saved; a folder that cannot be made fails the write, which says so.
            std::error_code ignored;
            std::filesystem::create_directories(
                std::filesystem::path(file->FileName()).parent_path(), ignored);
        }
    }
}

void TStoreSaver::Write(TVestamoorFile* file) {
    const std::string fileName = file->FileName();
    const auto known = onDisk_.find(fileName);
    // A name not in onDisk_ is expected to be absent from the disk; Finished relies on this to
    // tell a new file whose name was taken from a known file that changed.
    const TDiskSignature expected = known != onDisk_.end() ? known->second : TDiskSignature();
    std::shared_ptr<TFileWrite> write = writer_.Write(fileName, expected);
    // The generation is noted before encoding and handed back to Saved, so that the session can
    // tell the written state from changes made during the write.
    pending_.push_back({file, fileName, session_.Generation(file), write});
    const bool trash = file == session_.Root().Trash();
    TPieceStream stream(*write, trash);
    try {
        TStoreEncoder::Encode(*file, stream);
        if (trash) {
            // Position and Hash are taken after Encode and before the trailer adds a byte, so they
            // cover just the header and record, as the trailer needs.
            TTrashTrailer::Write(stream, *file, session_.Dates(),
                                 static_cast<std::uint64_t>(stream.Position()), stream.Hash());
        }
        stream.Finish();
    } catch (const std::exception& e) {
        // The write is already in pending_, so the error goes into its stream instead of leaving
        // Start, which carries on with the next file.
        stream.Abandon(e.what());
    }
}

bool TStoreSaver::Collect() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->Write->IsDone()) {
            Finished(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Removal waits for the last write of the round, since a single failure among them calls it
    // off.
    if (!round_ || !pending_.empty()) {
        return false;
    }
    round_ = false;
    if (!roundFailed_) {
        Remove();
    }
    // Remove can itself fail or find a conflict, so the result is worked out after it.
    lastSaved_ = !roundFailed_ && unresolved_.empty();
    return true;
}

void TStoreSaver::Finished(const TPending& pending) {
    const TFileWrite& write = *pending.Write;
    switch (write.State()) {
        case TFileWrite::wsWritten:
            // The new signature is noted even if the folder was forgotten meanwhile. Its name then
            // has no folder, and Remove can take the file away.
            onDisk_[pending.FileName] = write.Written();
            reported_.erase(pending.FileName);
            if (pending.File != nullptr) {
                session_.Saved(pending.File, pending.Generation);
            }
            break;
        case TFileWrite::wsConflict:
            roundFailed_ = true;
            // With the folder gone there is nothing to rename or write again. The old signature
            // stays in onDisk_, so a later Remove notices the difference and reports it as a
            // removal conflict.
            if (pending.File == nullptr) {
                break;
            }
            if (!write.Written().Exists) {
                // Another program removed the file: there is nothing on the disk to lose, and
                // the next round writes it anew.
                onDisk_.erase(pending.FileName);
                session_.Unsaved(pending.File);
            } else if (!write.Expected().Exists && pending.File != session_.Root().Trash()) {
                // Another program took the name of a new file meanwhile: it gets another one.
                pending.File->SetFileName(std::string());
                session_.Unsaved(pending.File);
            } else {
                // The trash comes here even when its file was expected to be absent, because it is
                // not moved to another name.
                unresolved_.insert(pending.FileName);
                conflicts_.push_back({pending.FileName, pending.File});
            }
            break;
        case TFileWrite::wsFailed:
        case TFileWrite::wsPending:
            roundFailed_ = true;
            Fail(pending.FileName, write.Message());
            break;
    }
}

void TStoreSaver::Remove() {
    std::set<std::string> kept;
    for (const TVestamoorFile* file : Files()) {
        // What a removed file held lives on in another file, which must be on the disk first.
        if (session_.IsChanged(file)) {
            return;
        }
        kept.insert(file->FileName());
    }
    for (auto it = onDisk_.begin(); it != onDisk_.end();) {
        const std::string& fileName = it->first;
        if (kept.contains(fileName) || unresolved_.contains(fileName)) {
            ++it;
            continue;
        }
        // The disk is looked at again right before the removal. A file already gone passes both
        // tests below and just loses its entry.
        const TDiskSignature now = TDiskSignature::Of(fileName);
        if (now.Exists && !(now == it->second)) {
            // Marking the name here keeps later rounds from reporting the same conflict again
            // before it is resolved.
            unresolved_.insert(fileName);
            conflicts_.push_back({fileName, nullptr});
            ++it;
            continue;
        }
        if (now.Exists && ::unlink(fileName.c_str()) != 0) {
            Fail(fileName, "Cannot remove file " + fileName + ": " + std::strerror(errno));
            roundFailed_ = true;
            ++it;
            continue;
        }
        it = onDisk_.erase(it);
    }
}

void TStoreSaver::WaitForRound() {
    while (round_) {
        if (!pending_.empty()) {
            // Waiting for the first write is enough: Collect erases it with whatever else is done,
            // and the loop comes back for the rest.
            pending_.front().Write->Wait();
        }
        Collect();
    }
}

void TStoreSaver::SaveNow() {
    // Start does nothing while a round is open, and changes made since that round began are not in
    // its bytes, so it has to end first.
    WaitForRound();
    Start();
    WaitForRound();
}

void TStoreSaver::Fail(const std::string& fileName, const std::string& message) {
    const auto reported = reported_.find(fileName);
    // A write that fails in the same way every round is reported once; a different message, or the
    // same one after a successful write, is reported again.
    if (reported != reported_.end() && reported->second == message) {
        return;
    }
    reported_[fileName] = message;
    failures_.push_back({fileName, message});
}

std::vector<TStoreSaver::TFailure> TStoreSaver::TakeFailures() {
    return std::exchange(failures_, {});
}

std::vector<TStoreSaver::TConflict> TStoreSaver::TakeConflicts() {
    return std::exchange(conflicts_, {});
}

void TStoreSaver::Resolve(const TConflict& conflict, TResolution resolution) {
    unresolved_.erase(conflict.FileName);
    TVMTrashFolder* trash = session_.Root().Trash();
    if (conflict.File == nullptr) {
        if (resolution == srWindow) {
            // The next round removes it: what the disk shows now is what the window knew.
            onDisk_[conflict.FileName] = TDiskSignature::Of(conflict.FileName);
        } else {
            ReadOther(conflict.FileName, nullptr);
        }
        return;
    }
    if (resolution == srWindow) {
        onDisk_[conflict.FileName] = TDiskSignature::Of(conflict.FileName);
    } else if (conflict.File == trash) {
        ReadOther(conflict.FileName, trash);
    } else {
        // Without a name the window's folder gets a new one in the next round, while the old name
        // stays with the other program's file through onDisk_ or refused_.
        conflict.File->SetFileName(std::string());
        ReadOther(conflict.FileName, nullptr);
    }
    session_.Unsaved(conflict.File);
}

void TStoreSaver::ReadOther(const std::string& fileName, TVestamoorFile* trash) {
    // Taken before reading, so that a change made during the read still differs from the noted
    // signature and shows up as a conflict later.
    const TDiskSignature signature = TDiskSignature::Of(fileName);
    try {
        if (trash != nullptr) {
            TVestamoorFile other(nullptr);
            other.Open(fileName);
            DropShared(other, *trash);
            TTrashTrailer::Read(FileBytes(fileName), other, session_.Dates());
            MoveContent(&other, trash);
        } else {
            TVestamoorFile* other = session_.Root().NewFile();
            try {
                other->Open(fileName);
            } catch (...) {
                // The new folder already belongs to the root; left there after a failed read, it
                // could be taken for a store file.
                delete other;
                throw;
            }
        }
        onDisk_[fileName] = signature;
    } catch (const std::exception& e) {
        // A file that cannot be read is never written over: it is left as the other program
        // made it, and the window no longer looks after it.
        onDisk_.erase(fileName);
        refused_.insert(fileName);
        if (trash != nullptr) {
            // From here on Files leaves the trash out, so neither a write nor a purge by Start
            // reaches it.
            trashWritable_ = false;
            session_.SetTrashUsable(false);
        }
        Fail(fileName, e.what());
    }
}

void TStoreSaver::Forgotten(const std::unordered_set<const TVMNote*>& items) {
    for (TPending& pending : pending_) {
        if (items.contains(pending.File)) {
            // The write goes on under its name, but Finished must not touch a folder that no
            // longer exists.
            pending.File = nullptr;
        }
    }
}
