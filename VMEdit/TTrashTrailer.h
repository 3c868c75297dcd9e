#pragma once

#include <cstdint>
#include <string_view>

class TStream;
class TTrashDates;
class TVMFolder;

/// The kept dates of the trash's items (`TTrashDates`) in the trash file, as a block after the
/// trash's record. A reader of the store format reads nothing after the record of a file, so the
/// trash file stays one that every reader reads as before; a program that writes the trash anew
/// leaves the block out, and the items then keep the stamps of their deletion.
///
/// The block holds, for each item below the trash in the order of the record, an 8-byte
/// timestamp record of its kept date, or eight zero bytes for an item without one; then the
/// length of the header and record before the block (64 bits), their `TByteHash` (64 bits), the
/// number of items (32 bits) and the 12 bytes "Trash dates" with a zero byte. All numbers are
/// little-endian.
class TTrashTrailer {
public:
    /// The length of the block's end: lengths, hash, count and mark.
    static constexpr std::size_t EndSize = 32;

    /// Writes the block for `trash`, whose header and record of `recordBytes` bytes with the
    /// hash `recordHash` have just been written to `stream`.
    static void Write(TStream& stream, TVMFolder& trash, const TTrashDates& dates,
                      std::uint64_t recordBytes, std::uint64_t recordHash);

    /// Reads the block at the end of `fileBytes`, the whole trash file, into `dates` for the
    /// items of `trash` as they were read from those bytes, not yet purged. Answers false, and
    /// keeps no date, when the file has no block or one that does not belong to the bytes before
    /// it (their length, hash or item count differ, or a date does not exist).
    static bool Read(std::string_view fileBytes, TVMFolder& trash, TTrashDates& dates);
};
