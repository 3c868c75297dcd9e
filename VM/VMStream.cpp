#include "VM/VMStream.h"

#include <bit>
#include <cstring>

#include "VM/EVMFLoadError.h"
#include "platform/TStream.h"

namespace {

// Writes an eight-byte record made in a register, lowest byte first, in one store: a record
// put together byte by byte in memory and then copied makes the processor wait for the bytes.
void WriteRecord(TStream& stream, std::uint64_t record) {
    if constexpr (std::endian::native == std::endian::big) {
        record = __builtin_bswap64(record);
    }
    unsigned char bytes[8];
    std::memcpy(bytes, &record, sizeof bytes);
    stream.WriteBuffer(bytes, sizeof bytes);
}

}  // namespace

void WriteStamp(TStream& stream, TDateTime stamp) {
    const TDateFields f = DecodeDateTime(stamp);
    const auto field = [](int value, int at) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(value)) << (8 * at);
    };
    WriteRecord(stream, field(f.year, 0) | field(f.year >> 8, 1) | field(f.month, 2) |
                            field(f.day, 3) | field(f.hour, 4) | field(f.minute, 5) |
                            field(f.second, 6));
}

void EncodeInt32(std::int32_t value, unsigned char* bytes) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

std::int32_t DecodeInt32(const unsigned char* bytes) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

void WriteCount(TStream& stream, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    WriteRecord(stream, std::uint64_t{bits} | std::uint64_t{~bits} << 32);
}

void RefuseCount() {
    throw EVMFLoadError();
}
