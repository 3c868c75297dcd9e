#include "metafile/TWmfEmbeddedEmf.h"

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
    // Whole once the last part is taken; unusable once a part disagrees with the others.
    bool whole = false;
    bool broken = false;
    TWmfRecords::ForEach(records, [&](uint16_t function, TByteReader& params) {
        if (function != Escape || params.Size() < PartHeaderSize || params.U16() != CommentEscape) {
            return true;
        }
        params.Skip(2);  // the byte count, which the part's own sizes make up
        if (params.U32() != CommentIdentifier || params.U32() != EnhancedMetafileType) {
            return true;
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
        const auto before = static_cast<uint32_t>(emf.size());
        if (dataSize != total || recordCount != parts || size > params.Remaining() ||
            size > total - before || remaining != total - before - size) {
            broken = true;
            return false;
        }
        emf.append(params.Bytes(size), size);
        ++seen;
        whole = remaining == 0;
        return !whole;
    });
    if (broken || !whole || seen != parts || total == 0) {
        return std::nullopt;
    }
    return emf;
}
