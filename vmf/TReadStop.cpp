#include "vmf/TReadStop.h"

#include <array>
#include <fstream>
#include <string_view>

#include "VM/TVestamoorFile.h"
#include "VM/VMStream.h"
#include "platform/Exception.h"
#include "platform/TMemoryStream.h"

namespace {

// A stamp record and a guarded count are 8 bytes each.
constexpr std::int64_t StampSize = 8;
constexpr std::int64_t CountSize = 8;

}  // namespace

TReadStop::TReadStop(const std::string& path, TVestamoorFile& file, std::int64_t stoppedAt)
    : path_(path), top_(&file) {
    std::int64_t offset = TVestamoorFile::HeaderSize;
    Visit(&file, offset);
    if (lastEnd_ <= stoppedAt && LengthMatches(lastStart_, *last_)) {
        lastWhole_ = last_;
    } else {
        unfinished_ = last_;
        lastWhole_ = beforeLast_;
    }
}

void TReadStop::Visit(TVMFolder* folder, std::int64_t& offset) {
    Lay(folder, offset);
    offset += CountSize;
    for (int i = 0; i < folder->NoteCount(); ++i) {
        Lay(folder->Notes(i), offset);
    }
    offset += CountSize;
    for (int i = 0; i < folder->FolderCount(); ++i) {
        Visit(folder->Folders(i), offset);
    }
}

void TReadStop::Lay(TVMNote* item, std::int64_t& offset) {
    beforeLast_ = last_;
    last_ = item;
    lastStart_ = offset;
    offset += StampSize + CountSize + static_cast<std::int64_t>(item->Text().size());
    lastEnd_ = offset;
}

// Reads the guarded length of the record at `start` with the store's own reader of counts. A
// text whose length the reader refused (below zero, or longer than the file) is left empty,
// and so is a text whose length could not be read at all; the length in the file then differs
// from the text, or does not read.
bool TReadStop::LengthMatches(std::int64_t start, const TVMNote& item) const {
    std::ifstream in(path_, std::ios::binary);
    std::array<char, CountSize> bytes{};
    if (!in.seekg(start + StampSize) || !in.read(bytes.data(), bytes.size())) {
        return false;
    }
    TMemoryStream count(std::string_view(bytes.data(), bytes.size()));
    try {
        return ReadCount(count) == static_cast<std::int64_t>(item.Text().size());
    } catch (const Exception&) {
        return false;
    }
}

void TReadStop::DropUnfinished() {
    if (unfinished_ != nullptr && unfinished_ != top_) {
        delete unfinished_;
        unfinished_ = nullptr;
    }
}
