/*
 * Assembles a metafile in memory from two byte strings, the optional placeable header and the
 * records so far. The standard header is made only when the bytes are asked for, since it holds
 * totals over the records. Words goes through Record and Record through RawRecord, which appends
 * and tracks the largest size. A later Placeable replaces an earlier one.
 */
#include "tests/metafile/TWmfBuilder.h"

#include <algorithm>

TWmfBuilder& TWmfBuilder::Placeable(int16_t left, int16_t top, int16_t right, int16_t bottom,
                                    uint16_t unitsPerInch) {
    TRecordBytes header;
    header.U32(0x9AC6CDD7).U16(0).I16(left).I16(top).I16(right).I16(bottom).U16(unitsPerInch);
    header.U32(0);
    // The checksum is the exclusive or of the ten words before it.
    uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2) {
        checksum ^= static_cast<uint16_t>(static_cast<uint8_t>(header.Bytes()[i]) |
                                          static_cast<uint8_t>(header.Bytes()[i + 1]) << 8);
    }
    header.U16(checksum);
    placeable_ = header.Bytes();
    return *this;
}

TWmfBuilder& TWmfBuilder::RawRecord(uint32_t sizeWords, uint16_t function,
                                    const TRecordBytes& params) {
    TRecordBytes record;
    record.U32(sizeWords).U16(function).Raw(params.Bytes());
    records_.append(record.Bytes());
    largestRecord_ = std::max(largestRecord_, sizeWords);
    return *this;
}

TWmfBuilder& TWmfBuilder::Record(uint16_t function, const TRecordBytes& params) {
    TRecordBytes padded = params;
    padded.Align(2);
    // The size and function fields take three words, so four 16-bit parameters, 8 bytes, give 3 +
    // 4 = 7.
    return RawRecord(static_cast<uint32_t>(3 + padded.Size() / 2), function, padded);
}

TWmfBuilder& TWmfBuilder::Words(uint16_t function, std::initializer_list<int> words) {
    TRecordBytes params;
    for (int w : words) {
        params.I16(static_cast<int16_t>(w));
    }
    return Record(function, params);
}

QByteArray TWmfBuilder::BytesWithoutEnd() const {
    // The 3 is the end record, counted even when it is left out; the placeable header is not
    // counted.
    const uint32_t fileWords = static_cast<uint32_t>((18 + records_.size()) / 2 + 3);
    TRecordBytes header;
    header.U16(1).U16(9).U16(0x0300).U32(fileWords).U16(16).U32(largestRecord_).U16(0);
    return placeable_ + header.Bytes() + records_;
}

QByteArray TWmfBuilder::Bytes() const {
    TRecordBytes end;
    end.U32(3).U16(0);
    return BytesWithoutEnd() + end.Bytes();
}
