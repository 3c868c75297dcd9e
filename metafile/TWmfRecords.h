#pragma once

#include <cstdint>
#include <functional>

#include "metafile/TByteReader.h"

/// The record area of a Windows metafile, split record by record. The headers, the player and
/// the search for an embedded enhanced metafile all walk it the same way.
class TWmfRecords {
public:
    /// The function of the record that ends the file.
    static constexpr uint16_t Eof = 0x0000;

    /// Splits the next record off a record area: its function and its parameters. Throws
    /// EInvalidGraphic when the record's size is impossible or runs past the end.
    static uint16_t Next(TByteReader& records, TByteReader& params);
    /// Calls visit with the function and parameters of each record up to the end record, the
    /// end of the area or TMetafileLimits::MaxRecords records, until visit returns false.
    /// Throws as Next does.
    static void ForEach(TByteReader records,
                        const std::function<bool(uint16_t function, TByteReader& params)>& visit);
};
