/*
 * Appends the kept dates of the trash items to the trash file and reads them back. Entries carry
 * no names: Write and Read pair them with items by the order of WalkContent alone, so Read first
 * checks length, hash and item count.
 */
#include "VMEdit/TTrashTrailer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "VM/TVMFolder.h"
#include "VM/VMStream.h"
#include "VMEdit/ItemWalk.h"
#include "VMEdit/TByteHash.h"
#include "VMEdit/TTrashDates.h"
#include "platform/EConvertError.h"
#include "platform/TStream.h"

namespace {

// The length is given because a plain C string would end before the zero byte, at 11 characters.
constexpr std::string_view Mark{"Trash dates\0", 12};
constexpr std::size_t EntrySize = 8;

void PutNumber(unsigned char* at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

std::uint64_t TakeNumber(const char* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        // The cast stops a char with its top bit set from being sign-extended over the higher
        // bytes.
        value = (value << 8) | static_cast<unsigned char>(at[i]);
    }
    return value;
}

// The date of one entry, none for eight zero bytes; fails with `EConvertError` for a date that
// does not exist.
std::optional<TDateTime> EntryDate(const char* at) {
    bool empty = true;
    for (std::size_t i = 0; i < EntrySize; ++i) {
        empty = empty && at[i] == 0;
    }
    if (empty) {
        return std::nullopt;
    }
    const auto byte = [at](int i) { return static_cast<unsigned char>(at[i]); };
    // The first two bytes are one little-endian number: E8 07 gives 0x07E8, or 2024. The eighth
    // byte counts only in the test for an empty entry.
    return EncodeDateTime(byte(0) | byte(1) << 8, byte(2), byte(3), byte(4), byte(5), byte(6));
}

}  // namespace

void TTrashTrailer::Write(TStream& stream, TVMFolder& trash, const TTrashDates& dates,
                          std::uint64_t recordBytes, std::uint64_t recordHash) {
    static constexpr std::array<char, EntrySize> NoDate{};
    std::uint64_t count = 0;
    WalkContent(&trash, [&](TVMNote* item) {
        ++count;
        if (const std::optional<TDateTime> own = dates.Own(item)) {
            WriteStamp(stream, *own);
        } else {
            stream.WriteBuffer(NoDate.data(), NoDate.size());
        }
    });
    std::array<unsigned char, EndSize> end{};
    PutNumber(end.data(), recordBytes, 8);
    PutNumber(end.data() + 8, recordHash, 8);
    PutNumber(end.data() + 16, count, 4);
    std::copy(Mark.begin(), Mark.end(), end.begin() + 20);
    stream.WriteBuffer(end.data(), end.size());
}

bool TTrashTrailer::Read(std::string_view fileBytes, TVMFolder& trash, TTrashDates& dates) {
    if (fileBytes.size() < EndSize || fileBytes.substr(fileBytes.size() - Mark.size()) != Mark) {
        return false;
    }
    const char* end = fileBytes.data() + fileBytes.size() - EndSize;
    const std::uint64_t recordBytes = TakeNumber(end, 8);
    const std::uint64_t recordHash = TakeNumber(end + 8, 8);
    const std::uint64_t count = TakeNumber(end + 16, 4);
    // If recordBytes exceeds the file size this wraps around, but the first test below rejects
    // that case. A file of 1056 bytes with a record of 1000 and 3 items fits: 56 = 3 * 8 + 32.
    const std::uint64_t blockBytes = fileBytes.size() - recordBytes;
    if (recordBytes > fileBytes.size() || blockBytes != count * EntrySize + EndSize) {
        return false;
    }
    TByteHash hash;
    hash.Add(fileBytes.substr(0, recordBytes));
    if (hash.Value() != recordHash) {
        return false;
    }
    std::vector<TVMNote*> items;
    WalkContent(&trash, [&](TVMNote* item) { items.push_back(item); });
    if (items.size() != count) {
        return false;
    }
    // All dates are decoded before one is kept, so a bad entry leaves the dates as they were.
    std::vector<std::optional<TDateTime>> own(items.size());
    try {
        for (std::size_t i = 0; i < items.size(); ++i) {
            own[i] = EntryDate(fileBytes.data() + recordBytes + i * EntrySize);
        }
    } catch (const EConvertError&) {
        return false;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (own[i]) {
            dates.Keep(items[i], *own[i]);
        }
    }
    return true;
}
