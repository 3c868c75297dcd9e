#include "metafile/TWmfEmbeddedEmf.h"

#include "metafile/TMetafileLimits.h"
#include "metafile/TWmfRecords.h"

namespace {

constexpr uint16_t Escape = 0x0626;
constexpr uint16_t CommentEscape = 0x000F;
// "WMFC", and the type of a comment that holds part of an enhanced metafile.
constexpr uint32_t CommentIdentifier = 0x43464D57;
constexpr uint32_t EnhancedMetafileType = 1;
// The fields of a part from the escape function up to its data.
constexpr size_t PartHeaderSize = 2 + 2 + 4 + 4 + 4 + 2 + 4 + 4 + 4 + 4 + 4;

}  // namespace

std::optional<QByteArray> TWmfEmbeddedEmf::Find(TByteReader records) {
    QByteArray emf;
    uint32_t total = 0;
    uint32_t parts = 0;
    uint32_t seen = 0;
    for (size_t count = 0; records.Remaining() > 0 && count < TMetafileLimits::MaxRecords;
         ++count) {
        TByteReader params;
        const uint16_t function = TWmfRecords::Next(records, params);
        if (function == TWmfRecords::Eof) {
            break;
        }
        if (function != Escape || params.Size() < PartHeaderSize || params.U16() != CommentEscape) {
            continue;
        }
        params.Skip(2);  // the byte count, which the part's own sizes make up
        if (params.U32() != CommentIdentifier || params.U32() != EnhancedMetafileType) {
            continue;
        }
        params.Skip(4 + 2 + 4);  // the version, a checksum that writers fill in differently, flags
        const uint32_t recordCount = params.U32();
        const uint32_t size = params.U32();
        const uint32_t remaining = params.U32();
        const uint32_t dataSize = params.U32();
        if (seen == 0) {
            total = dataSize;
            parts = recordCount;
        }
        // A part out of order, or one whose sizes disagree with the others, leaves the enhanced
        // metafile unusable.
        const uint32_t before = static_cast<uint32_t>(emf.size());
        if (dataSize != total || recordCount != parts || size > params.Remaining() ||
            size > total - before || remaining != total - before - size) {
            return std::nullopt;
        }
        emf.append(params.Bytes(size), size);
        ++seen;
        if (remaining == 0) {
            return seen == parts && total > 0 ? std::optional<QByteArray>(emf) : std::nullopt;
        }
    }
    return std::nullopt;
}
