#include "VM/TVMFolder.h"

#include <algorithm>

#include "VM/EVMFLoadError.h"
#include "VM/VMStream.h"
#include "platform/Exception.h"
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

// Items are removed mostly from the end of a list (`Clear`, the purge), so the search starts
// there.
template <typename T>
void EraseFromBack(std::vector<T*>& list, const T* item) {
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

template <typename T>
void SortList(std::vector<T*>& list, std::uint8_t code) {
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
    for (std::int32_t i = 0; i < noteCount; ++i) {
        TVMNote::ReadNewNote(this, stream);
    }
    const std::int32_t folderCount = ReadCount(stream);
    folders_.reserve(folders_.size() + ReserveFor(folderCount, stream));
    for (std::int32_t i = 0; i < folderCount; ++i) {
        NewFolder()->LoadFromStream(stream);
    }
}

void TVMFolder::SaveToStream(TStream& stream) {
    SaveRecord(stream);
}

void TVMFolder::SaveRecord(TStream& stream) {
    SaveNotePart(stream);
    WriteCount(stream, NoteCount());
    for (TVMNote* note : notes_) {
        note->SaveToStream(stream);
    }
    WriteCount(stream, FolderCount());
    // A sub-folder is always written as a plain folder record, whatever its class: a
    // file-backed folder in the trash must not put its file header into the trash's record,
    // which no reader could then read.
    for (TVMFolder* folder : folders_) {
        folder->SaveRecord(stream);
    }
    modified_ = false;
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
    int count = NoteCount() + FolderCount();
    for (const TVMFolder* folder : folders_) {
        count += folder->TotalCount();
    }
    return count;
}

void TVMFolder::AssignToFolder(TVMFolder* target) {
    // The counts are taken first, so copying into this folder itself copies each child once.
    const int noteCount = NoteCount();
    for (int i = 0; i < noteCount; ++i) {
        const TVMNote* source = notes_[static_cast<std::size_t>(i)];
        TVMNote* copy = target->NewNote();
        copy->SetStamp(source->Stamp());
        copy->SetText(source->Text());
    }
    const int folderCount = FolderCount();
    for (int i = 0; i < folderCount; ++i) {
        TVMFolder* copy = target->NewFolder();
        folders_[static_cast<std::size_t>(i)]->AssignToFolder(copy);
    }
    target->SetStamp(Stamp());
    target->SetText(Text());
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
    while (!folders_.empty()) {
        delete folders_.back();
    }
}

bool TVMFolder::IsModified() const {
    if (modified_) {
        return true;
    }
    // A plain loop: each level of the recursion costs one frame, which matters at the deepest
    // nesting a file may hold.
    for (const TVMFolder* folder : folders_) {
        if (folder->IsModified()) {
            return true;
        }
    }
    return false;
}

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
