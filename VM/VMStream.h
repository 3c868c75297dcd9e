#pragma once

#include <cstdint>

#include "platform/DateTime.h"

class TStream;

// The two small records of the store format. Numbers are little-endian.

/// Writes a timestamp record: the moment rounded to the millisecond, then year (16 bits),
/// month, day, hour, minute and second (one byte each) and a zero padding byte. The
/// millisecond is dropped.
void WriteStamp(TStream& stream, TDateTime stamp);

/// Reads a timestamp record, ignoring its padding byte. A date or time that does not exist
/// fails with `EConvertError`; a short stream with `EReadError`.
TDateTime ReadStamp(TStream& stream);

/// Puts a 32-bit value into four bytes, lowest byte first.
void EncodeInt32(std::int32_t value, unsigned char* bytes);

/// Takes a 32-bit value from four bytes, lowest byte first.
std::int32_t DecodeInt32(const unsigned char* bytes);

/// Writes a guarded count: the value, then its bitwise complement, 32 bits each.
void WriteCount(TStream& stream, std::int32_t value);

/// Reads a guarded count; a check word that is not the complement of the value fails with
/// `EVMFLoadError`.
std::int32_t ReadCount(TStream& stream);
