/*
 * Hashes bytes as a chain of eight-byte words. Add first fills up the word left over from the call
 * before, then mixes whole words straight from the input and keeps the rest in pending_, so the
 * cuts between calls leave no trace. Value finishes on a copy, so more bytes can be added
 * afterwards.
 */
#include "VMEdit/TByteHash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::uint64_t K1 = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t K2 = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t K3 = 0x94D049BB133111EBULL;

// `bits` must lie between 1 and 63, as a shift by 64 is undefined.
std::uint64_t Rotate(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// Up to eight bytes as a little-endian number, whatever the order of the machine.
std::uint64_t Word(const unsigned char* bytes, std::size_t count) {
    if (count == 8 && std::endian::native == std::endian::little) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    std::uint64_t word = 0;
    for (std::size_t i = count; i > 0; --i) {
        word = (word << 8) | bytes[i - 1];
    }
    return word;
}

}  // namespace

void TByteHash::Mix(std::uint64_t word) {
    state_ = Rotate(state_ ^ (word * K1), 29) * K2;
}

void TByteHash::Add(const char* bytes, std::size_t count) {
    const auto* next = reinterpret_cast<const unsigned char*>(bytes);
    total_ += count;
    if (pendingCount_ > 0) {
        // With 5 bytes pending and 10 new, 3 complete the word and the other 7 become the new
        // pending bytes.
        const std::size_t take = std::min(count, sizeof pending_ - pendingCount_);
        std::memcpy(pending_ + pendingCount_, next, take);
        pendingCount_ += take;
        next += take;
        count -= take;
        if (pendingCount_ < sizeof pending_) {
            return;
        }
        Mix(Word(pending_, sizeof pending_));
        pendingCount_ = 0;
    }
    for (; count >= 8; count -= 8, next += 8) {
        Mix(Word(next, 8));
    }
    std::memcpy(pending_, next, count);
    pendingCount_ = count;
}

std::uint64_t TByteHash::Value() const {
    TByteHash last = *this;
    if (last.pendingCount_ > 0) {
        last.Mix(Word(last.pending_, last.pendingCount_));
    }
    // The length tells apart runs whose last words are equal: the byte 61 and the bytes 61 00
    // (hex) both give the word 0x61.
    std::uint64_t value = last.state_ ^ (last.total_ * K3);
    value ^= value >> 31;
    value *= K2;
    value ^= value >> 29;
    return value;
}
