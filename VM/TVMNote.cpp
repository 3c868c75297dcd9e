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

TVMNote::TVMNote(TVMFolder* parent, TDateTime stamp) : stamp_(stamp) {
    SetParent(parent);
}

TVMNote::~TVMNote() {
    TVMNote::SetParent(nullptr);
}

void* TVMNote::operator new(std::size_t size) {
    return TStoreHeap::AllocateItem(size);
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

void TVMNote::ReadNewNote(TVMFolder* parent, TStream& stream) {
    TDateTime stamp = 0;
    try {
        stamp = ReadStamp(stream);
    } catch (...) {
        new TVMNote(parent);
        throw;
    }
    TVMNote* note = new TVMNote(parent, stamp);
    note->ReadText(stream, ReadCount(stream));
}

void TVMNote::ReadText(TStream& stream, std::int32_t length) {
    const auto size = static_cast<std::size_t>(length);
    // Bytes in the stream's buffer are certainly there; only a longer text needs the check
    // that a damaged length does not set memory aside for bytes that the stream lacks.
    if (length < 0 || (size > stream.Buffered() && length > stream.Remaining())) {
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
