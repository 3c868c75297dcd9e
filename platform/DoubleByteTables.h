#pragma once

// The tables of the double-byte code pages that TCodePage decodes, made at build time from the
// C library's converters (platform/tools/MakeDoubleByteTables.cpp).

namespace DoubleByteTables {

struct TTable {
    int Number;
    /// The unit of each byte on its own; 0 for a lead byte and for a byte of no character.
    const char16_t* Single;
    /// For each byte, 1 and more for a lead byte: the row of Pairs, counted from 1, of the units
    /// it makes with each trail byte (0 for a pair of no character); 0 for other bytes.
    const unsigned char* LeadRows;
    const char16_t (*Pairs)[256];
};

extern const TTable Tables[];
extern const int TableCount;

}  // namespace DoubleByteTables
