/*
 * Appends the fields of a record to one byte buffer; the wider writers go through U8, which sets
 * the byte order, and each returns the object so that calls chain.
 */
#include "tests/metafile/TRecordBytes.h"

#include <cstring>

TRecordBytes& TRecordBytes::U8(uint8_t v) {
    bytes_.append(static_cast<char>(v));
    return *this;
}

TRecordBytes& TRecordBytes::U16(uint16_t v) {
    // Low byte first: 0x1234 becomes 34 12.
    return U8(v & 0xFF).U8(v >> 8);
}

TRecordBytes& TRecordBytes::U32(uint32_t v) {
    return U16(v & 0xFFFF).U16(v >> 16);
}

TRecordBytes& TRecordBytes::F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(bits);
}

TRecordBytes& TRecordBytes::Color(uint8_t red, uint8_t green, uint8_t blue) {
    return U8(red).U8(green).U8(blue).U8(0);
}

TRecordBytes& TRecordBytes::Raw(const QByteArray& bytes) {
    bytes_.append(bytes);
    return *this;
}

TRecordBytes& TRecordBytes::Utf16(const QString& text) {
    for (QChar c : text) {
        U16(c.unicode());
    }
    return *this;
}

TRecordBytes& TRecordBytes::Align(int n) {
    // Counts from the start of this buffer, so 5 bytes aligned to 4 become 8; n must not be zero.
    while (bytes_.size() % n != 0) {
        U8(0);
    }
    return *this;
}
