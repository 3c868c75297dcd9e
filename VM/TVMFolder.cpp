#include "VM/TVMFolder.h"

#include <algorithm>

#include "VM/EVMFLoadError.h"
#include "VM/EVMFNestingError.h"
#include "VM/VMStream.h"
#include "platform/EListError.h"
#include "platform/TStream.h"
#include "platform/TTextSortKeys.h"

namespace {

// The nesting of the folder record being read, counted across the recursive reads of one load.
thread_local int readDepth = 0;

class TNestingGuard {
public:
    TNestingGuard() {
        if (readDepth >= TVMFolder::MaxNesting) {
            throw EVMFLoadError();
        }
        ++readDepth;
    }
    ~TNestingGuard() { --readDepth; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;
};

// While a `Clear` deletes its sub-folders one by one, the folders that their destructors would
// delete inside them are handed to it here instead, so that deleting a chain of any depth takes
// the same few frames of the call stack. Null while no `Clear` is deleting.
thread_local std::vector<TVMFolder*>* deferredFolders = nullptr;

class TDeferralScope {
public:
    explicit TDeferralScope(std::vector<TVMFolder*>& deferred) { deferredFolders = &deferred; }
    ~TDeferralScope() { deferredFolders = nullptr; }
    TDeferralScope(const TDeferralScope&) = delete;
    TDeferralScope& operator=(const TDeferralScope&) = delete;
};

// One folder of a copy in progress: the source, its copy, and the next sub-folder to copy of
// the count taken when the copy of this folder began.
struct TCopyStep {
    const TVMFolder* source;
    TVMFolder* target;
    int next;
    int count;
};

// Items are removed mostly from the end of a list (`Clear`, the purge), so the search starts
// there.
template <typename TList, typename T>
void EraseFromBack(TList& list, const T* item) {
    const auto found = std::find(list.rbegin(), list.rend(), item);
    if (found != list.rend()) {
        list.erase(std::next(found).base());
    }
}

// A record is at least 16 bytes, so a stream cannot hold more items than a sixteenth of what
// is left of it; a damaged count must not reserve more.
std::size_t ReserveFor(std::int32_t count, const TStream& stream) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(std::min<std::int64_t>(count, stream.Remaining() / 16));
}

template <typename TList>
void SortList(TList& list, std::uint8_t code) {
    if (code == 1) {
        // Sorting by text uses sort keys in the order of `AnsiCompareText` instead of decoding
        // and collating two texts on every comparison, and sorts the list in place.
        TTextSortKeys::ForUserLocale().SortByText(list);
    } else {
        std::sort(list.begin(), list.end(),
                  [](const TVMNote* a, const TVMNote* b) { return a->Stamp() < b->Stamp(); });
    }
}

}  // namespace

template <typename Visit>
bool TVMFolder::WalkFolders(Visit visit) const {
    std::vector<std::pair<const TVMFolder*, int>> pending{{this, 1}};
    while (!pending.empty()) {
        const auto [folder, nesting] = pending.back();
        pending.pop_back();
        switch (visit(*folder, nesting)) {
            case wsStop:
                return false;
            case wsSkip:
                break;
            case wsDescend:
                for (const TVMFolder* sub : folder->folders_) {
                    pending.emplace_back(sub, nesting + 1);
                }
                break;
        }
    }
    return true;
}

TVMFolder::TVMFolder(TVMFolder* parent) : TVMNote(nullptr) {
    SetParent(parent);
}

TVMFolder::~TVMFolder() {
    Clear();
    TVMFolder::SetParent(nullptr);
}

int TVMFolder::IndexInParent() const {
    const TVMFolder* parent = Parent();
    if (parent == nullptr) {
        return -1;
    }
    const auto found = std::find(parent->folders_.begin(), parent->folders_.end(), this);
    return found == parent->folders_.end() ? -1
                                           : static_cast<int>(found - parent->folders_.begin());
}

void TVMFolder::SetParent(TVMFolder* parent) {
    TVMFolder* old = Parent();
    if (parent == old) {
        return;
    }
    if (old != nullptr) {
        EraseFromBack(old->folders_, this);
        old->modified_ = true;
        StoreParent(nullptr);
        old->FolderRemoved(this);
    }
    if (parent != nullptr) {
        parent->folders_.push_back(this);
        StoreParent(parent);
        parent->modified_ = true;
    }
}

void TVMFolder::SetText(std::string_view text) {
    if (text == Text()) {
        return;
    }
    AssignText(text);
    SetStamp(Now());
    modified_ = true;
}

void TVMFolder::LoadFromStream(TStream& stream) {
    const TNestingGuard guard;
    Clear();
    ReadNotePart(stream);
    ReadChildren(stream);
    modified_ = false;
}

void TVMFolder::ReadChildren(TStream& stream) {
    const std::int32_t noteCount = ReadCount(stream);
    notes_.reserve(notes_.size() + ReserveFor(noteCount, stream));
    TVMNote::ReadNewNotes(this, stream, noteCount);
    const std::int32_t folderCount = ReadCount(stream);
    if (folderCount > 0 && readDepth >= MaxNesting) {
        // A sub-folder's record would nest past the bound. The read stops before a folder is
        // made for that record, so that what it leaves is a tree that can be written again.
        throw EVMFLoadError();
    }
    folders_.reserve(folders_.size() + ReserveFor(folderCount, stream));
    for (std::int32_t i = 0; i < folderCount; ++i) {
        NewFolder()->LoadFromStream(stream);
    }
}

void TVMFolder::SaveToStream(TStream& stream) {
    CheckNesting();
    SaveRecord(stream);
}

void TVMFolder::CheckNesting() const {
    const bool withinBound = WalkFolders(
        [](const TVMFolder&, int nesting) { return nesting > MaxNesting ? wsStop : wsDescend; });
    if (!withinBound) {
        throw EVMFNestingError(MaxNesting);
    }
}

void TVMFolder::SaveRecord(TStream& stream) {
    WriteRecordHead(stream);
    // A sub-folder is always written as a plain folder record, whatever its class: a
    // file-backed folder in the trash must not put its file header into the trash's record,
    // which no reader could then read.
    for (TVMFolder* folder : folders_) {
        folder->SaveRecord(stream);
    }
    modified_ = false;
}

void TVMFolder::SaveRecordHead(TStream& stream) {
    WriteRecordHead(stream);
    modified_ = false;
}

void TVMFolder::WriteRecordHead(TStream& stream) const {
    SaveNotePart(stream);
    WriteCount(stream, NoteCount());
    for (TVMNote* note : notes_) {
        note->SaveToStream(stream);
    }
    WriteCount(stream, FolderCount());
}

void TVMFolder::SaveFolderRecord(int index, TStream& stream) {
    Folders(index)->SaveRecord(stream);
}

int TVMFolder::FolderCount() const {
    return static_cast<int>(folders_.size());
}

TVMFolder* TVMFolder::Folders(int index) const {
    if (index < 0 || index >= FolderCount()) {
        throw EListError(index);
    }
    return folders_[static_cast<std::size_t>(index)];
}

int TVMFolder::TotalCount() const {
    if (const std::optional<int> standIn = CountStandIn()) {
        return *standIn;
    }
    // Unsigned, so that header counts that add up past the 32-bit range wrap around instead of
    // overflowing.
    std::uint32_t count = 0;
    WalkFolders([&](const TVMFolder& folder, int nesting) {
        if (nesting > 1) {
            if (const std::optional<int> standIn = folder.CountStandIn()) {
                count += static_cast<std::uint32_t>(*standIn);
                return wsSkip;
            }
        }
        count += static_cast<std::uint32_t>(folder.notes_.size() + folder.folders_.size());
        return wsDescend;
    });
    return static_cast<int>(count);
}

std::optional<int> TVMFolder::CountStandIn() const {
    return std::nullopt;
}

void TVMFolder::AssignToFolder(TVMFolder* target) {
    // Each folder takes its counts when its copy begins, so copying into this folder itself
    // copies each child once. A sub-folder is copied as a plain folder, whatever its class.
    std::vector<TCopyStep> steps;
    CopyNotesTo(target);
    steps.push_back({this, target, 0, FolderCount()});
    while (!steps.empty()) {
        TCopyStep& step = steps.back();
        if (step.next < step.count) {
            const TVMFolder* source = step.source->folders_[static_cast<std::size_t>(step.next)];
            ++step.next;
            TVMFolder* copy = step.target->NewFolder();
            source->CopyNotesTo(copy);
            steps.push_back({source, copy, 0, source->FolderCount()});
            continue;
        }
        step.target->SetStamp(step.source->Stamp());
        step.target->SetText(step.source->Text());
        steps.pop_back();
    }
}

void TVMFolder::CopyNotesTo(TVMFolder* target) const {
    const int noteCount = NoteCount();
    for (int i = 0; i < noteCount; ++i) {
        TVMNote::MakeCopy(target, *notes_[static_cast<std::size_t>(i)]);
    }
}

void TVMFolder::Sort(std::uint8_t code) {
    if (code == 0) {
        return;
    }
    SortList(folders_, code);
    SortList(notes_, code);
}

int TVMFolder::NoteCount() const {
    return static_cast<int>(notes_.size());
}

TVMNote* TVMFolder::Notes(int index) const {
    if (index < 0 || index >= NoteCount()) {
        throw EListError(index);
    }
    return notes_[static_cast<std::size_t>(index)];
}

TVMNote* TVMFolder::NewNote() {
    return new TVMNote(this);
}

TVMFolder* TVMFolder::NewFolder() {
    return new TVMFolder(this);
}

void TVMFolder::Clear() {
    while (!notes_.empty()) {
        delete notes_.back();
    }
    if (folders_.empty()) {
        return;
    }
    if (deferredFolders != nullptr) {
        DeferFolders(*deferredFolders);
        return;
    }
    // Each folder deleted here hands its own sub-folders back instead of deleting them; they
    // are deleted before the next sub-folder of this one, the last first, so the order is that
    // of a depth-first deletion.
    std::vector<TVMFolder*> deferred;
    const TDeferralScope scope(deferred);
    while (!folders_.empty()) {
        delete folders_.back();
        while (!deferred.empty()) {
            TVMFolder* folder = deferred.back();
            deferred.pop_back();
            delete folder;
        }
    }
}

void TVMFolder::DeferFolders(std::vector<TVMFolder*>& deferred) {
    for (TVMFolder* folder : folders_) {
        folder->StoreParent(nullptr);
        deferred.push_back(folder);
    }
    const TFolderList removed = std::move(folders_);
    folders_.clear();
    modified_ = true;
    for (TVMFolder* folder : removed) {
        FolderRemoved(folder);
    }
}

bool TVMFolder::IsModified() const {
    return !WalkFolders(
        [](const TVMFolder& folder, int) { return folder.modified_ ? wsStop : wsDescend; });
}

void TVMFolder::FolderRemoved(TVMFolder* /*folder*/) {}

void TVMFolder::SetModified(bool modified) {
    if (modified != modified_) {
        modified_ = modified;
    }
}

bool TVMFolder::ExtractFolder(TVMFolder* folder) {
    const auto found = std::find(folders_.begin(), folders_.end(), folder);
    if (found == folders_.end()) {
        return false;
    }
    folders_.erase(found);
    return true;
}

void TVMFolder::RestoreFolder(TVMFolder* folder) {
    folders_.push_back(folder);
}

void TVMFolder::RemoveNote(TVMNote* note) {
    EraseFromBack(notes_, note);
}
