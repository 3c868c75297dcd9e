#include "VM/TVMNote.h"

#include <cstdint>
#include <limits>

#include "VM/TVMFolder.h"
#include "VM/VMStream.h"
#include "platform/Exception.h"
#include "platform/TStream.h"

TVMNote::TVMNote(TVMFolder* parent) {
    SetParent(parent);
    stamp_ = Now();
}

TVMNote::~TVMNote() {
    TVMNote::SetParent(nullptr);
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
    if (text == text_) {
        return;
    }
    text_.assign(text);
    stamp_ = Now();
    MarkParentModified();
}

void TVMNote::SetStamp(TDateTime stamp) {
    if (stamp != stamp_) {
        stamp_ = stamp;
    }
}

std::string_view TVMNote::Title() const {
    const std::string_view text = text_;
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
    const std::int32_t length = ReadCount(stream);
    // A damaged length must not set memory aside for bytes that the stream does not hold.
    if (length < 0 || length > stream.Remaining()) {
        throw EReadError();
    }
    text_.resize(static_cast<std::size_t>(length));
    stream.ReadBuffer(text_.data(), text_.size());
}

void TVMNote::LoadFromStream(TStream& stream) {
    ReadNotePart(stream);
}

void TVMNote::SaveToStream(TStream& stream) {
    SaveNotePart(stream);
}

void TVMNote::AssignText(std::string_view text) {
    text_.assign(text);
}

void TVMNote::SaveNotePart(TStream& stream) const {
    // The length field has 31 bits; a longer text cannot be written without corrupting the file.
    if (text_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw EWriteError();
    }
    WriteStamp(stream, stamp_);
    WriteCount(stream, static_cast<std::int32_t>(text_.size()));
    stream.WriteBuffer(text_.data(), text_.size());
}

void TVMNote::MarkParentModified() {
    if (parent_ != nullptr) {
        parent_->modified_ = true;
    }
}
