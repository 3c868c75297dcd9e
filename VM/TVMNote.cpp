#include "VM/TVMNote.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "VM/TStoreHeap.h"
#include "VM/TVMFolder.h"
#include "VM/VMStream.h"
#include "platform/EReadError.h"
#include "platform/EWriteError.h"
#include "platform/TStream.h"

TVMNote::TVMNote(TVMFolder* parent) {
    SetParent(parent);
    stamp_ = Now();
}

TVMNote::~TVMNote() {
    TVMNote::SetParent(nullptr);
}

void* TVMNote::operator new(std::size_t size) {
    return TStoreHeap::AllocateItem(size);
}

void TVMNote::operator delete(TVMNote* item, std::destroying_delete_t, std::size_t size) noexcept {
    const std::size_t room = item->text_.Extra();
    item->~TVMNote();
    TStoreHeap::Free(item, size + room);
}

void TVMNote::operator delete(void* item, std::size_t size) noexcept {
    TStoreHeap::Free(item, size);
}

void TVMNote::SetParent(TVMFolder* parent) {
    if (parent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveNote(this);
        parent_->modified_ = true;
        parent_ = nullptr;
    }
    if (parent != nullptr) {
        parent->notes_.push_back(this);
        parent_ = parent;
        parent->modified_ = true;
    }
}

void TVMNote::SetText(std::string_view text) {
    if (text == Text()) {
        return;
    }
    text_.Assign(text);
    stamp_ = Now();
    MarkParentModified();
}

void TVMNote::SetStamp(TDateTime stamp) {
    if (stamp != stamp_) {
        stamp_ = stamp;
    }
}

std::string_view TVMNote::Title() const {
    const std::string_view text = Text();
    return text.substr(0, text.find('\r'));
}

int TVMNote::Level() const {
    int level = 0;
    for (const TVMFolder* p = parent_; p != nullptr; p = p->Parent()) {
        ++level;
    }
    return level;
}

int TVMNote::IndexInParent() const {
    if (parent_ == nullptr) {
        return -1;
    }
    for (int i = 0; i < parent_->NoteCount(); ++i) {
        if (parent_->Notes(i) == this) {
            return i;
        }
    }
    return -1;
}

void TVMNote::ReadNotePart(TStream& stream) {
    stamp_ = ReadStamp(stream);
    ReadText(stream, ReadCount(stream));
}

// Inline: the reading of every note goes through it.
[[gnu::always_inline]] inline TVMNote* TVMNote::MakeRead(TVMFolder* parent, TDateTime stamp,
                                                         std::size_t room) {
    static_assert(sizeof(TVMNote) == 32 && MaxRoomInPlace <= TVMText::MaxRoom);
    void* block = TStoreHeap::AllocateItem(sizeof(TVMNote) + room);
    auto* note = ::new (block) TVMNote(parent, stamp, TRead{});
    try {
        parent->notes_.push_back(note);
    } catch (...) {
        note->parent_ = nullptr;
        delete note;
        throw;
    }
    parent->modified_ = true;
    return note;
}

// Inline into the loop above: a note costs a call less.
[[gnu::always_inline]] inline void TVMNote::ReadNewNote(TVMFolder* parent, TStream& stream) {
    TDateTime stamp = 0;
    try {
        stamp = ReadStamp(stream);
    } catch (...) {
        new TVMNote(parent);
        throw;
    }
    std::int32_t length = 0;
    try {
        length = ReadCount(stream);
    } catch (...) {
        MakeRead(parent, stamp, 0);
        throw;
    }
    // The common record: a text that is all in the stream's window, which needs no other
    // check of its length, and that fits in the note's block.
    const auto size = static_cast<std::size_t>(length);
    if (size <= stream.Buffered()) {
        const std::size_t room = TVMText::RoomFor(size);
        if (room <= MaxRoomInPlace) {
            TVMNote* note = MakeRead(parent, stamp, room);
            if (size != 0) {
                stream.ReadBuffer(note->text_.PlaceInRoom(size), size);
            }
            return;
        }
    }
    ReadNewNoteSlowly(parent, stream, stamp, length);
}

TVMNote* TVMNote::MakeCopy(TVMFolder* parent, const TVMNote& source) {
    const std::string_view text = source.Text();
    const std::size_t room = TVMText::RoomFor(text.size());
    if (text.empty() || room > MaxRoomInPlace) {
        TVMNote* copy = parent->NewNote();
        copy->SetStamp(source.Stamp());
        copy->SetText(text);
        return copy;
    }
    TVMNote* copy = MakeRead(parent, Now(), room);
    std::memcpy(copy->text_.PlaceInRoom(text.size()), text.data(), text.size());
    return copy;
}

void TVMNote::ReadNewNotes(TVMFolder* parent, TStream& stream, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        ReadNewNote(parent, stream);
    }
}

void TVMNote::ReadNewNoteSlowly(TVMFolder* parent, TStream& stream, TDateTime stamp,
                                std::int32_t length) {
    if (!FitsInStream(stream, length)) {
        MakeRead(parent, stamp, 0);
        throw EReadError();
    }
    const auto size = static_cast<std::size_t>(length);
    const std::size_t room = TVMText::RoomFor(size);
    const bool inPlace = room <= MaxRoomInPlace;
    TVMNote* note = MakeRead(parent, stamp, inPlace ? room : 0);
    if (inPlace) {
        note->text_.GiveRoom(room);
    }
    char* bytes = note->text_.Replace(size);
    if (size > stream.Buffered()) {
        // A read that fails half-way leaves the text as long as its record said, holding what
        // was read and zero bytes after it.
        std::memset(bytes, 0, size);
    }
    stream.ReadBuffer(bytes, size);
}

bool TVMNote::FitsInStream(const TStream& stream, std::int32_t length) {
    // Bytes in the stream's buffer are certainly there; only a longer text needs the check
    // that a damaged length does not set memory aside for bytes that the stream lacks.
    return length >= 0 &&
           (static_cast<std::size_t>(length) <= stream.Buffered() || length <= stream.Remaining());
}

void TVMNote::ReadText(TStream& stream, std::int32_t length) {
    const auto size = static_cast<std::size_t>(length);
    if (!FitsInStream(stream, length)) {
        throw EReadError();
    }
    char* bytes = text_.Replace(size);
    if (size > stream.Buffered()) {
        // A read that fails half-way leaves the text as long as its record said, holding what
        // was read and zero bytes after it.
        std::memset(bytes, 0, size);
    }
    stream.ReadBuffer(bytes, size);
}

void TVMNote::LoadFromStream(TStream& stream) {
    ReadNotePart(stream);
}

void TVMNote::SaveToStream(TStream& stream) {
    SaveNotePart(stream);
}

void TVMNote::AssignText(std::string_view text) {
    text_.Assign(text);
}

void TVMNote::SaveNotePart(TStream& stream) const {
    // The length field has 31 bits; a longer text cannot be written without corrupting the file.
    const std::string_view text = Text();
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw EWriteError();
    }
    WriteStamp(stream, stamp_);
    WriteCount(stream, static_cast<std::int32_t>(text.size()));
    stream.WriteBuffer(text.data(), text.size());
}

void TVMNote::MarkParentModified() {
    if (parent_ != nullptr) {
        parent_->modified_ = true;
    }
}
