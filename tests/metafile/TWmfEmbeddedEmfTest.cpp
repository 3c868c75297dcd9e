/*
 * Checks which picture a Windows metafile yields when its comment records carry an enhanced
 * metafile cut into parts. An enhanced metafile that fills its picture blue is split into parts
 * with their bookkeeping numbers, and the parts are wrapped in comment records ahead of plain
 * records that paint red. The colour at the centre then tells which was drawn: blue for the
 * embedded picture, red for the plain records. The damage is done to the parts before they are
 * wrapped, so the records around them stay well formed.
 */
#include "metafile/TWmfEmbeddedEmf.h"

#include <gtest/gtest.h>
#include <QImage>
#include <functional>
#include <vector>

#include "metafile/Metafile.h"
#include "tests/metafile/EmfRecords.h"
#include "tests/metafile/MetafileTestSupport.h"
#include "tests/metafile/TEmfBuilder.h"
#include "tests/metafile/TWmfBuilder.h"
#include "tests/metafile/WmfRecords.h"

namespace {

constexpr uint16_t Escape = 0x0626, CommentEscape = 0x000F;

// An enhanced metafile of 100 x 100 pixels filled blue.
QByteArray BlueEmf() {
    TEmfBuilder emf(100, 100);
    emf.Record(Emf::SelectObject, TRecordBytes().U32(Emf::StockNullPen));
    emf.Record(Emf::CreateBrushIndirect, TRecordBytes().U32(1).U32(0).Color(0, 0, 255).U32(0));
    emf.Record(Emf::SelectObject, TRecordBytes().U32(1));
    emf.Record(Emf::Rectangle, TRecordBytes().I32(0).I32(0).I32(101).I32(101));
    return emf.Bytes();
}

// One part of an enhanced metafile in a comment record, as LibreOffice writes them.
struct TPart {
    QByteArray Data;
    uint32_t Count;
    uint32_t Remaining;
    uint32_t Total;
};

// The count rounds up, and Remaining is what follows the part, not what precedes it. For 100 bytes
// cut at 40, the count is (100 + 39) / 40 = 3, the parts hold 40, 40 and 20 bytes, and Remaining
// runs 60, 20, 0.
std::vector<TPart> Parts(const QByteArray& emf, int size) {
    std::vector<TPart> parts;
    const auto count = static_cast<uint32_t>((emf.size() + size - 1) / size);
    for (qsizetype at = 0; at < emf.size(); at += size) {
        const QByteArray data = emf.mid(at, size);
        parts.push_back({data, count, static_cast<uint32_t>(emf.size() - at - data.size()),
                         static_cast<uint32_t>(emf.size())});
    }
    return parts;
}

// A picture of 100 x 100 pixels whose plain records fill it red, behind the comment records of
// the parts.
QByteArray Wmf(const std::vector<TPart>& parts) {
    TWmfBuilder wmf;
    wmf.Placeable(0, 0, 100, 100, 96);
    for (const TPart& part : parts) {
        TRecordBytes comment;
        // The 34 is the fixed fields that follow this byte count: eight of 32 bits and one of 16.
        // It must change with them, and as the count has 16 bits, a part can hold at most 65501
        // bytes.
        comment.U16(CommentEscape).U16(static_cast<uint16_t>(34 + part.Data.size()));
        comment.U32(0x43464D57).U32(1).U32(0x10000).U16(0).U32(0).U32(part.Count);
        comment.U32(static_cast<uint32_t>(part.Data.size())).U32(part.Remaining).U32(part.Total);
        comment.Raw(part.Data);
        wmf.Record(Escape, comment);
    }
    wmf.Record(Wmf::CreatePenIndirect, TRecordBytes().U16(5).I16(0).I16(0).Color(0, 0, 0));
    wmf.Words(Wmf::SelectObject, {0});
    wmf.Record(Wmf::CreateBrushIndirect, TRecordBytes().U16(0).Color(255, 0, 0).U16(0));
    wmf.Words(Wmf::SelectObject, {1});
    wmf.Words(Wmf::Rectangle, {101, 101, 0, 0});
    return wmf.Bytes();
}

// The enhanced metafile in the comment records is drawn when it is whole and draws; otherwise,
// and so for every file of only plain records, the plain records are.
TEST(TWmfEmbeddedEmfTest, AWholeEnhancedMetafileInTheCommentsIsDrawnInsteadOfThePlainRecords) {
    const std::vector<TPart> whole = Parts(BlueEmf(), 40);
    // With three parts or more, erasing the second leaves a gap in the middle, a different case
    // from losing the last one.
    ASSERT_GE(whole.size(), 3u);
    const struct {
        const char* What;
        std::function<std::vector<TPart>()> Parts;
        QColor Shown;
    } cases[] = {
        {"whole, in parts", [&] { return whole; }, Qt::blue},
        {"whole, in one part", [] { return Parts(BlueEmf(), 10000); }, Qt::blue},
        {"no parts", [] { return std::vector<TPart>(); }, Qt::red},
        {"a part missing",
         [&] {
             std::vector<TPart> parts = whole;
             parts.erase(parts.begin() + 1);
             return parts;
         },
         Qt::red},
        {"the last part missing",
         [&] { return std::vector<TPart>(whole.begin(), whole.end() - 1); }, Qt::red},
        {"parts out of order",
         [&] {
             std::vector<TPart> parts = whole;
             std::swap(parts[0], parts[1]);
             return parts;
         },
         Qt::red},
        {"a part that says another total",
         [&] {
             std::vector<TPart> parts = whole;
             parts[1].Total += 2;
             return parts;
         },
         Qt::red},
        {"an enhanced metafile that does not draw",
         [] {
             QByteArray broken = BlueEmf();
             // The parts still agree with each other here, so the plain records must also be used
             // when the joined bytes turn out not to draw.
             broken[40] = 'X';  // its signature
             return Parts(broken, 40);
         },
         Qt::red},
    };
    for (const auto& c : cases) {
        const QImage image = Metafile::RenderWmf(Wmf(c.Parts()));
        ASSERT_EQ(image.size(), QSize(100, 100)) << c.What;
        EXPECT_TRUE(Near(image, 50, 50, c.Shown)) << c.What;
    }
}

}  // namespace
