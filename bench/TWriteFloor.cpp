/*
 * Encodes a tree of notes and folders into a new file beside the target and renames it into place.
 * Write puts the header, then PutFolder walks the tree depth first and, with PutNotePart, turns it
 * into 8-byte records and raw text. Both go through one shared buffer that Flush empties to the
 * handle. Put flushes only when more bytes arrive at a full buffer, so Write has to call Flush
 * once more before the fsync.
 */
#include "bench/TWriteFloor.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::size_t BufferSize = 256 * 1024;
constexpr std::int64_t HandOnStep = std::int64_t{4} << 20;
constexpr std::size_t HeaderSize = 80;
// The explicit length keeps the closing zero byte, where a view made from the bare literal would
// stop after 15 characters.
constexpr std::string_view Magic{"Vestamoor File \0", 16};

[[noreturn]] void Fail(const std::string& path) {
    throw std::runtime_error("cannot write " + path);
}

// The folder passed in is not counted itself: a root with 2 notes and 1 folder that holds 3 notes
// gives 3 + 3 = 6.
std::uint32_t CountBelow(const TFloorFolder& folder) {
    std::uint32_t count = folder.NoteCount + folder.FolderCount;
    for (std::uint32_t i = 0; i < folder.FolderCount; ++i) {
        count += CountBelow(*folder.Folders[i]);
    }
    return count;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can be opened as a
// folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

TWriteFloor::TWriteFloor(int handle)
    : handle_(handle), buffer_(std::make_unique_for_overwrite<unsigned char[]>(BufferSize)) {}

void TWriteFloor::Write(const TFloorFolder& root, const std::string& path) {
    const std::string temp = path + ".floor-new";
    const int handle = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (handle < 0) {
        Fail(temp);
    }
    bool written = false;
    try {
        TWriteFloor writer(handle);
        unsigned char header[HeaderSize] = {};
        std::memcpy(header, Magic.data(), Magic.size());
        const std::uint32_t count = CountBelow(root);
        // The count goes in lowest byte first, whatever the machine's byte order; the header bytes
        // after it stay zero.
        for (std::size_t i = 0; i < 4; ++i) {
            header[Magic.size() + i] = static_cast<unsigned char>(count >> (8 * i));
        }
        writer.Put(header, sizeof header);
        writer.PutFolder(root);
        writer.Flush();
        written = ::fsync(handle) == 0;
    } catch (...) {
        ::close(handle);
        throw;
    }
    // The order matters: the handle is closed even when the sync failed, and the rename is reached
    // only after both succeeded, so until then the target keeps its old content.
    if (::close(handle) != 0 || !written || ::rename(temp.c_str(), path.c_str()) != 0) {
        Fail(path);
    }
    // The new name is durable only once the folder is synced too. A folder that cannot be opened
    // does not fail the write, as the file is already in place.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// Splits input that does not fit: 300 KiB put into an empty buffer fills 256 KiB, flushes, and
// leaves 44 KiB waiting.
void TWriteFloor::Put(const void* bytes, std::size_t size) {
    const auto* from = static_cast<const unsigned char*>(bytes);
    while (size != 0) {
        if (used_ == BufferSize) {
            Flush();
        }
        const std::size_t take = std::min(size, BufferSize - used_);
        std::memcpy(buffer_.get() + used_, from, take);
        used_ += take;
        from += take;
        size -= take;
    }
}

void TWriteFloor::PutRecord(std::uint64_t record) {
    if constexpr (std::endian::native == std::endian::big) {
        record = __builtin_bswap64(record);
    }
    // A record that would straddle the buffer's end takes the splitting path; the others are a
    // plain copy of fixed size.
    if (BufferSize - used_ < sizeof record) {
        Put(&record, sizeof record);
        return;
    }
    std::memcpy(buffer_.get() + used_, &record, sizeof record);
    used_ += sizeof record;
}

void TWriteFloor::PutNotePart(const TFloorNote& note) {
    const TDateFields f = DecodeDateTime(note.Stamp);
    // Only the low byte of a value is kept, so the year takes two fields: 2024 is 0x07E8 and gives
    // E8 in byte 0 and 07 in byte 1.
    const auto field = [](int value, int at) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(value)) << (8 * at);
    };
    PutRecord(field(f.year, 0) | field(f.year >> 8, 1) | field(f.month, 2) | field(f.day, 3) |
              field(f.hour, 4) | field(f.minute, 5) | field(f.second, 6));
    const auto length = static_cast<std::uint32_t>(note.Length);
    // The upper half is the complement of the lower: length 5 gives 0xFFFFFFFA00000005. The text
    // follows without padding, so later records may start at any offset.
    PutRecord(std::uint64_t{length} | std::uint64_t{~length} << 32);
    Put(note.Text, note.Length);
}

void TWriteFloor::PutFolder(const TFloorFolder& folder) {
    PutNotePart(folder.Own);
    PutRecord(std::uint64_t{folder.NoteCount} | std::uint64_t{~folder.NoteCount} << 32);
    for (std::uint32_t i = 0; i < folder.NoteCount; ++i) {
        PutNotePart(*folder.Notes[i]);
    }
    PutRecord(std::uint64_t{folder.FolderCount} | std::uint64_t{~folder.FolderCount} << 32);
    for (std::uint32_t i = 0; i < folder.FolderCount; ++i) {
        PutFolder(*folder.Folders[i]);
    }
}

void TWriteFloor::Flush() {
    std::size_t done = 0;
    // A write may take fewer bytes than offered, so the loop goes on from where it stopped.
    while (done < used_) {
        const ssize_t n = ::write(handle_, buffer_.get() + done, used_ - done);
        if (n <= 0) {
            throw std::runtime_error("cannot write the floor's file");
        }
        done += static_cast<std::size_t>(n);
    }
    written_ += static_cast<std::int64_t>(used_);
    used_ = 0;
    // Full buffers reach this step at every 16th flush. The call starts the writing to disk
    // without making anything durable; that is left to the fsync in Write.
    if (written_ - handedOn_ >= HandOnStep) {
        ::sync_file_range(handle_, handedOn_, written_ - handedOn_, SYNC_FILE_RANGE_WRITE);
        handedOn_ = written_;
    }
}
