#include "VM/VMStream.h"

#include <array>

#include "VM/EVMFLoadError.h"
#include "platform/TStream.h"

void WriteStamp(TStream& stream, TDateTime stamp) {
    const TDateFields f = DecodeDateTime(stamp);
    const std::array<unsigned char, 8> record = {
        static_cast<unsigned char>(f.year & 0xFF), static_cast<unsigned char>(f.year >> 8),
        static_cast<unsigned char>(f.month),       static_cast<unsigned char>(f.day),
        static_cast<unsigned char>(f.hour),        static_cast<unsigned char>(f.minute),
        static_cast<unsigned char>(f.second),      0};
    stream.WriteBuffer(record.data(), record.size());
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
    std::array<unsigned char, 8> record{};
    EncodeInt32(value, record.data());
    EncodeInt32(~value, record.data() + 4);
    stream.WriteBuffer(record.data(), record.size());
}

void RefuseCount() {
    throw EVMFLoadError();
}
