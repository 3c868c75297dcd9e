#pragma once

#include <QByteArray>
#include <cstdint>

#include "tests/metafile/TRecordBytes.h"

/// Builds a Windows metafile record by record: an optional placeable header, the standard
/// header, the records and the end record.
class TWmfBuilder {
public:
    /// Puts a placeable header with this bounding box and units per inch in front.
    TWmfBuilder& Placeable(int16_t left, int16_t top, int16_t right, int16_t bottom,
                           uint16_t unitsPerInch);
    /// Adds a record; its size is counted from the parameters, padded to whole words.
    TWmfBuilder& Record(uint16_t function, const TRecordBytes& params = TRecordBytes());
    /// Adds a record whose size field says sizeWords, whatever the parameters hold.
    TWmfBuilder& RawRecord(uint32_t sizeWords, uint16_t function, const TRecordBytes& params);
    /// Adds a record of 16-bit parameters, written in the order given.
    TWmfBuilder& Words(uint16_t function, std::initializer_list<int> words);

    /// The whole file, ended by the end record.
    QByteArray Bytes() const;
    /// The file without its end record.
    QByteArray BytesWithoutEnd() const;

private:
    QByteArray placeable_;
    QByteArray records_;
    uint32_t largestRecord_ = 3;
};
