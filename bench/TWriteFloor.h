#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/TFloorFolder.h"

/// The floor of a save: the fewest steps that put a tree (TParseFloor's) into a store file with
/// the syncs of the store's save. One thread encodes every record into a 256 KiB buffer with the
/// store's own calendar arithmetic, writes the buffer whenever it is full and hands each 4 MiB
/// to the disk as soon as it is written; the new file is then synced, renamed over the target
/// and its folder synced. The bytes are those the store writes for the same tree.
class TWriteFloor {
public:
    /// Writes `root` as the store file `path`; fails with std::runtime_error.
    static void Write(const TFloorFolder& root, const std::string& path);

private:
    explicit TWriteFloor(int handle);
    TWriteFloor(const TWriteFloor&) = delete;
    TWriteFloor& operator=(const TWriteFloor&) = delete;

    void Put(const void* bytes, std::size_t size);
    void PutRecord(std::uint64_t record);
    void PutNotePart(const TFloorNote& note);
    void PutFolder(const TFloorFolder& folder);
    /// Writes the buffer, handing what was written to the disk each 4 MiB.
    void Flush();

    int handle_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t used_ = 0;
    std::int64_t written_ = 0;
    std::int64_t handedOn_ = 0;
};
