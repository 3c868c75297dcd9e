/*
 * Reads a store file into a tree of plain structs cut from an arena. Read opens the file, checks
 * the header and starts the recursion of ReadFolder, which takes stamps, counts and texts through
 * one shared buffer. The bytes from next_ to end_ are read but not yet used, and unread_ counts
 * what the file still holds behind them; the checks of lengths and counts rest on both. Failures
 * leave as exceptions, and the handle is closed on the way out.
 */
#include "bench/TParseFloor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::size_t ReadSize = 64 * 1024;
constexpr int MaxNesting = 1000;
constexpr std::size_t HeaderSize = 80;
// The length is given because the magic ends in a zero byte, which counts as its sixteenth
// character.
constexpr std::string_view Magic{"Vestamoor File \0", 16};

[[noreturn]] void Invalid() {
    throw std::runtime_error("Invalid VMF file");
}

[[noreturn]] void Short() {
    throw std::runtime_error("Stream read error");
}

// Little-endian: the bytes 01 02 00 00 give 513. Each byte is widened to unsigned first, since a
// promoted int could overflow when shifted by 24.
std::uint32_t Word(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Closes the file however the read ends.
class THandle {
public:
    // Holds a reference to the reader's own handle, so that closing also sets that member back to
    // -1.
    explicit THandle(int& handle) : handle_(handle) {}
    ~THandle() {
        ::close(handle_);
        handle_ = -1;
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;

private:
    int& handle_;
};

}  // namespace

TParseFloor::TParseFloor() : buffer_(std::make_unique_for_overwrite<unsigned char[]>(ReadSize)) {}

TParseFloor::~TParseFloor() = default;

TFloorFolder* TParseFloor::Read(const std::string& path) {
    handle_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle_ < 0) {
        throw std::runtime_error("Cannot open file " + path);
    }
    const THandle closer(handle_);
    struct stat info {};
    if (::fstat(handle_, &info) != 0) {
        throw std::runtime_error("Cannot open file " + path);
    }
    unread_ = info.st_size;
    // An empty buffer makes the first Field call refill, and drops what an earlier file left
    // behind.
    next_ = end_ = buffer_.get();
    // The whole header is read before its magic field is looked at, as the store does: a file
    // shorter than a header is a short one, whatever its first bytes.
    unsigned char header[HeaderSize];
    for (std::size_t at = 0; at < HeaderSize; at += 8) {
        std::memcpy(header + at, Field(8), 8);
    }
    if (std::memcmp(header, Magic.data(), Magic.size()) != 0) {
        Invalid();
    }
    auto* root = arena_.TakeArray<TFloorFolder>(1);
    root->Own.Parent = nullptr;
    ReadFolder(*root, 1);
    // Reached only when the whole tree was read; the blocks of a failed tree stay in the arena
    // until it is destroyed.
    roots_.push_back(root);
    return root;
}

// Overwrites the buffer, so the caller must have used or copied what was left in it. Short reads
// are repeated until 64 KiB are there or the file ends; a read error other than EINTR stops the
// filling as the end does.
bool TParseFloor::Refill() {
    std::size_t filled = 0;
    while (filled < ReadSize) {
        const ssize_t n = ::read(handle_, buffer_.get() + filled, ReadSize - filled);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    unread_ -= static_cast<std::int64_t>(filled);
    next_ = buffer_.get();
    end_ = buffer_.get() + filled;
    return filled != 0;
}

// Joins a field cut by the buffer's end: with 3 of 8 bytes left, it copies those 3, refills and
// takes 5 more. The result is valid until the next field that straddles.
const unsigned char* TParseFloor::FieldAcrossReads(std::size_t size) {
    std::size_t have = static_cast<std::size_t>(end_ - next_);
    std::memcpy(straddling_, next_, have);
    while (have < size) {
        if (!Refill()) {
            Short();
        }
        const std::size_t take = std::min(size - have, static_cast<std::size_t>(end_ - next_));
        std::memcpy(straddling_ + have, next_, take);
        next_ += take;
        have += take;
    }
    return straddling_;
}

TDateTime TParseFloor::ReadStamp() {
    // The first two bytes form a little-endian number, so E8 07 gives 2024; the eighth byte is not
    // used.
    const unsigned char* s = Field(8);
    return EncodeDateTime(s[0] | s[1] << 8, s[2], s[3], s[4], s[5], s[6]);
}

[[gnu::always_inline]] inline std::int32_t TParseFloor::ReadCount() {
    const unsigned char* c = Field(8);
    const std::uint32_t value = Word(c);
    // A count of 5 is stored as 05 00 00 00 FA FF FF FF. A negative value can pass this test, so
    // the callers deal with it.
    if (~Word(c + 4) != value) {
        Invalid();
    }
    return static_cast<std::int32_t>(value);
}

// Inline: every note is read through it, and the store's reading of a note is inline too.
[[gnu::always_inline]] inline void TParseFloor::ReadNotePart(TFloorNote& note) {
    note.Stamp = ReadStamp();
    const std::int32_t length = ReadCount();
    auto size = static_cast<std::size_t>(length);
    std::size_t buffered = static_cast<std::size_t>(end_ - next_);
    // A damaged length must not take memory for bytes that the file does not have.
    if (length < 0 || (size > buffered && static_cast<std::int64_t>(size - buffered) > unread_)) {
        Short();
    }
    note.Length = size;
    if (size == 0) {
        note.Text = nullptr;
        return;
    }
    char* text = static_cast<char*>(arena_.Take(size, 1));
    note.Text = text;
    // The usual case: the whole text is already in the buffer.
    if (size <= buffered) {
        std::memcpy(text, next_, size);
        next_ += size;
        return;
    }
    std::memcpy(text, next_, buffered);
    next_ = end_;
    text += buffered;
    size -= buffered;
    // What no longer fits in the buffer goes from the file straight into the text.
    while (size >= ReadSize) {
        const ssize_t n = ::read(handle_, text, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            Short();
        }
        unread_ -= n;
        text += n;
        size -= static_cast<std::size_t>(n);
    }
    // Fewer than 64 KiB are missing here, so one refill must bring them all, and the fields behind
    // the text with them. With 20,000 bytes buffered, a text of 70,000 leaves 50,000 for this
    // step.
    if (size != 0) {
        if (!Refill() || static_cast<std::size_t>(end_ - next_) < size) {
            Short();
        }
        std::memcpy(text, next_, size);
        next_ += size;
    }
}

template <typename T>
T** TParseFloor::List(std::int32_t count) {
    if (count <= 0) {
        return nullptr;
    }
    // Every record takes at least 16 bytes: a damaged count must not take more.
    const std::int64_t left = unread_ + (end_ - next_);
    // With 160 bytes left, a count of 1,000,000 gets 10 slots.
    const auto slots = static_cast<std::size_t>(std::min<std::int64_t>(count, left / 16));
    return slots == 0 ? nullptr : arena_.TakeArray<T*>(slots);
}

void TParseFloor::ReadFolder(TFloorFolder& folder, int nesting) {
    if (nesting > MaxNesting) {
        Invalid();
    }
    ReadNotePart(folder.Own);
    // Arena memory is not set, so every field needs a value before it is used.
    folder.NoteCount = 0;
    folder.FolderCount = 0;
    folder.Folders = nullptr;
    const std::int32_t notes = ReadCount();
    folder.Notes = List<TFloorNote>(notes);
    // Runs to the count in the file, not to the slots List granted. The list cannot overflow: a
    // record is stored only after it was read, and the file runs out before the slots do.
    for (std::int32_t i = 0; i < notes; ++i) {
        auto* note = arena_.TakeArray<TFloorNote>(1);
        note->Parent = &folder;
        ReadNotePart(*note);
        folder.Notes[folder.NoteCount++] = note;
    }
    const std::int32_t folders = ReadCount();
    folder.Folders = List<TFloorFolder>(folders);
    for (std::int32_t i = 0; i < folders; ++i) {
        auto* sub = arena_.TakeArray<TFloorFolder>(1);
        sub->Own.Parent = &folder;
        ReadFolder(*sub, nesting + 1);
        folder.Folders[folder.FolderCount++] = sub;
    }
}
