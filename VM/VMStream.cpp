#include "VM/VMStream.h"

#include <array>

#include "VM/EVMFLoadError.h"
#include "platform/TStream.h"

namespace {

// Inline here, since a store file holds two counts per folder and one per note.
inline std::int32_t DecodeLittleEndian(const unsigned char* bytes) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace

void WriteStamp(TStream& stream, TDateTime stamp) {
    const TDateFields f = DecodeDateTime(stamp);
    const std::array<unsigned char, 8> record = {
        static_cast<unsigned char>(f.year & 0xFF), static_cast<unsigned char>(f.year >> 8),
        static_cast<unsigned char>(f.month),       static_cast<unsigned char>(f.day),
        static_cast<unsigned char>(f.hour),        static_cast<unsigned char>(f.minute),
        static_cast<unsigned char>(f.second),      0};
    stream.WriteBuffer(record.data(), record.size());
}

TDateTime ReadStamp(TStream& stream) {
    std::array<unsigned char, 8> record{};
    stream.ReadBuffer(record.data(), record.size());
    const int year = record[0] | record[1] << 8;
    return EncodeDateTime(year, record[2], record[3], record[4], record[5], record[6]);
}

void EncodeInt32(std::int32_t value, unsigned char* bytes) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

std::int32_t DecodeInt32(const unsigned char* bytes) {
    return DecodeLittleEndian(bytes);
}

void WriteCount(TStream& stream, std::int32_t value) {
    std::array<unsigned char, 8> record{};
    EncodeInt32(value, record.data());
    EncodeInt32(~value, record.data() + 4);
    stream.WriteBuffer(record.data(), record.size());
}

std::int32_t ReadCount(TStream& stream) {
    std::array<unsigned char, 8> record{};
    stream.ReadBuffer(record.data(), record.size());
    const std::int32_t value = DecodeLittleEndian(record.data());
    if (~DecodeLittleEndian(record.data() + 4) != value) {
        throw EVMFLoadError();
    }
    return value;
}
