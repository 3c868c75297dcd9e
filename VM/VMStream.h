#pragma once

#include <cstdint>

#include "platform/DateTime.h"
#include "platform/TStream.h"

// The two small records of the store format. Numbers are little-endian.

/// Writes a timestamp record: the moment rounded to the millisecond, then year (16 bits),
/// month, day, hour, minute and second (one byte each) and a zero padding byte. The
/// millisecond is dropped.
void WriteStamp(TStream& stream, TDateTime stamp);

/// Reads an eight-byte record: where it lies in the stream's window, or else into `copy`.
inline const unsigned char* ReadRecord(TStream& stream, unsigned char (&copy)[8]) {
    if (stream.Buffered() >= sizeof copy) {
        return reinterpret_cast<const unsigned char*>(stream.ReadInWindow(sizeof copy));
    }
    stream.ReadBuffer(copy, sizeof copy);
    return copy;
}

/// Reads a timestamp record, ignoring its padding byte. A date or time that does not exist
/// fails with `EConvertError`; a short stream with `EReadError`. Inline, as the reading of a
/// million notes calls it a million times.
inline TDateTime ReadStamp(TStream& stream) {
    unsigned char copy[8];
    const unsigned char* record = ReadRecord(stream, copy);
    const int year = record[0] | record[1] << 8;
    return EncodeDateTime(year, record[2], record[3], record[4], record[5], record[6]);
}

/// Puts a 32-bit value into four bytes, lowest byte first.
void EncodeInt32(std::int32_t value, unsigned char* bytes);

/// Takes a 32-bit value from four bytes, lowest byte first.
std::int32_t DecodeInt32(const unsigned char* bytes);

/// Writes a guarded count: the value, then its bitwise complement, 32 bits each.
void WriteCount(TStream& stream, std::int32_t value);

/// Fails with `EVMFLoadError`, for a count whose check word is wrong.
[[noreturn]] void RefuseCount();

/// Reads a guarded count; a check word that is not the complement of the value fails with
/// `EVMFLoadError`. Inline, for the same reason as ReadStamp.
inline std::int32_t ReadCount(TStream& stream) {
    unsigned char copy[8];
    const unsigned char* record = ReadRecord(stream, copy);
    const auto word = [record](int at) {
        return static_cast<std::uint32_t>(record[at]) |
               static_cast<std::uint32_t>(record[at + 1]) << 8 |
               static_cast<std::uint32_t>(record[at + 2]) << 16 |
               static_cast<std::uint32_t>(record[at + 3]) << 24;
    };
    const std::uint32_t value = word(0);
    if (~word(4) != value) {
        RefuseCount();
    }
    return static_cast<std::int32_t>(value);
}
