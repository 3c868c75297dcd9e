#pragma once

#include <QByteArray>
#include <QRect>
#include <cstdint>

#include "tests/metafile/TRecordBytes.h"

/// Builds an enhanced metafile record by record: the header record, the records and the end
/// record. The reference device has 96 pixels per inch unless told otherwise.
class TEmfBuilder {
public:
    /// A picture whose frame covers width x height pixels of the reference device.
    TEmfBuilder(int width, int height);

    /// Gives the header a frame in hundredths of a millimetre and a device of the given pixels
    /// and millimetres.
    TEmfBuilder& Frame(const QRect& frameHundredthsMm, int devicePixelsX, int devicePixelsY,
                       int millimetersX, int millimetersY);
    /// Gives the header the device's size in micrometres, which is the millimetres' otherwise.
    TEmfBuilder& Micrometers(int x, int y);
    /// Adds a record; its size is counted from the parameters.
    TEmfBuilder& Record(uint32_t type, const TRecordBytes& params = TRecordBytes());
    /// Adds a record whose size field says size, whatever the parameters hold.
    TEmfBuilder& RawRecord(uint32_t type, uint32_t size, const TRecordBytes& params);

    /// The whole file, ended by the end record.
    QByteArray Bytes() const;
    /// The file without its end record.
    QByteArray BytesWithoutEnd() const;

    /// The offset of a record's parameters from the start of the record.
    static constexpr uint32_t ParamsOffset = 8;

private:
    QByteArray Header(uint32_t fileSize, uint32_t records) const;

    QRect bounds_;
    QRect frame_;
    int device_[2] = {0, 0};
    int millimeters_[2] = {0, 0};
    int micrometers_[2] = {-1, -1};
    QByteArray records_;
    uint32_t count_ = 0;
};
