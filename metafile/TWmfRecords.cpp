/*
 * Walks a metafile's record area. ForEach drives Next, which checks a record's size before slicing
 * out its parameters, then moves the reader to the following record.
 */
#include "metafile/TWmfRecords.h"

#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"

namespace {

// The bytes in front of a record's parameters: its size in 16-bit words, and its function.
constexpr size_t RecordHeaderSize = 6;

}  // namespace

uint16_t TWmfRecords::Next(TByteReader& records, TByteReader& params) {
    const size_t start = records.Position();
    const uint64_t sizeWords = records.U32();
    const uint16_t function = records.U16();
    const uint64_t size = sizeWords * 2;
    // The header is already read, so only the parameters must fit in what remains. Testing for six
    // bytes first keeps the subtraction from wrapping; a size of 3 words passes with empty
    // parameters.
    if (size < RecordHeaderSize || size - RecordHeaderSize > records.Remaining()) {
        throw EInvalidGraphic("A metafile record runs past the end of the file");
    }
    params = records.Slice(start + RecordHeaderSize, size - RecordHeaderSize);
    records.Seek(start + size);
    return function;
}

void TWmfRecords::ForEach(
    TByteReader records, const std::function<bool(uint16_t function, TByteReader& params)>& visit) {
    for (size_t count = 0; records.Remaining() > 0 && count < TMetafileLimits::MaxRecords;
         ++count) {
        TByteReader params;
        const uint16_t function = Next(records, params);
        if (function == Eof || !visit(function, params)) {
            return;
        }
    }
}
