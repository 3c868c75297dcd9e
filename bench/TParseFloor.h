#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/TFloorArena.h"
#include "bench/TFloorFolder.h"

/// The fastest reader of a store file that the format's rules allow: the floor that the bench
/// holds opening a store against. One thread reads the file through 64 KiB reads and takes it
/// field by field, as the rules ask; every count is checked against its complement, every stamp
/// is checked and converted with the store's own calendar arithmetic, a length longer than what
/// is left of the file and a file that ends early are refused, and folder records nest at most
/// 1,000 deep. Every note is a 32-byte object of its own and its text a block of its own, both
/// cut from a bump arena of 2 MiB pages (TFloorArena); a folder's lists are blocks of pointers
/// as long as its counts. It builds the tree the store's reading builds, which its test checks,
/// and keeps nothing else: no class, no flag, no list that could grow again.
class TParseFloor {
public:
    TParseFloor();
    ~TParseFloor();
    TParseFloor(const TParseFloor&) = delete;
    TParseFloor& operator=(const TParseFloor&) = delete;

    /// Reads the store file at `path` into a new tree, which joins `Roots`. Fails with
    /// std::runtime_error where the store refuses the file, with the store's message ("Invalid
    /// VMF file", "Stream read error", "Invalid argument to date encode", ...); a tree whose read
    /// failed is not kept.
    TFloorFolder* Read(const std::string& path);

    /// The trees read, in the order of their files.
    const std::vector<TFloorFolder*>& Roots() const { return roots_; }

private:
    /// The next `size` bytes of the file, at most 8.
    const unsigned char* Field(std::size_t size) {
        if (static_cast<std::size_t>(end_ - next_) >= size) {
            const unsigned char* field = next_;
            next_ += size;
            return field;
        }
        return FieldAcrossReads(size);
    }

    const unsigned char* FieldAcrossReads(std::size_t size);
    /// Reads the next part of the file into the buffer; false at its end.
    bool Refill();
    TDateTime ReadStamp();
    std::int32_t ReadCount();
    /// Reads a note part into `note`: stamp, length and text.
    void ReadNotePart(TFloorNote& note);
    void ReadFolder(TFloorFolder& folder, int nesting);
    /// A list of `count` slots, at most as many as the rest of the file can hold records.
    template <typename T>
    T** List(std::int32_t count);

    TFloorArena arena_;
    std::vector<TFloorFolder*> roots_;
    std::unique_ptr<unsigned char[]> buffer_;
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
    unsigned char straddling_[8] = {};
    int handle_ = -1;
    /// The bytes of the file that are not yet in the buffer.
    std::int64_t unread_ = 0;
};
