#include "vmf/TReadStop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string_view>

#include "VM/TVestamoorFile.h"
#include "VM/VMStream.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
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
    // Opened as every store file is, so that a file swapped for a FIFO since it was read
    // cannot make the report wait.
    struct stat info {};
    std::string refusal;
    const int handle = OpenRegularFile(path_, O_RDONLY, info, refusal);
    if (handle < 0) {
        return false;
    }
    std::array<char, CountSize> bytes{};
    const ssize_t read = ::pread(handle, bytes.data(), bytes.size(), start + StampSize);
    ::close(handle);
    if (read != static_cast<ssize_t>(bytes.size())) {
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
