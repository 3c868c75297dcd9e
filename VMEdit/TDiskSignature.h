#pragma once

#include <cstdint>
#include <string>

/// What the disk shows of a file at one moment: whether it is there, which file it is, its
/// length and the time it was last written, to the nanosecond. Two signatures of the same path
/// differ when another program wrote the file, replaced it or removed it in between.
struct TDiskSignature {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;

    /// The signature of the file that `path` names now, a link followed.
    static TDiskSignature Of(const std::string& path);

    bool operator==(const TDiskSignature& other) const = default;
};
