#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// A 64-bit hash of a run of bytes that arrive in pieces of any size, the same for the same
/// bytes however they are cut, on every machine and in every version of the program: it is
/// stored in files. Eight bytes at a time, so that hashing a file costs little beside writing
/// it. Not a defence against anyone who means harm, only against bytes that changed by
/// accident or by another program.
class TByteHash {
public:
    void Add(const char* bytes, std::size_t count);
    void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }

    /// The hash of every byte added so far.
    std::uint64_t Value() const;

private:
    void Mix(std::uint64_t word);

    std::uint64_t state_ = 0x243F6A8885A308D3ULL;
    std::uint64_t total_ = 0;
    unsigned char pending_[8] = {};
    std::size_t pendingCount_ = 0;
};
