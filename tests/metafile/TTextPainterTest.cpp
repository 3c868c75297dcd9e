// Text records longer than the picture: only the characters that can reach the picture are
// measured and drawn, and they give the pixels that the whole text gives.

#include <gtest/gtest.h>

#include "metafile/Metafile.h"
#include "tests/metafile/EmfRecords.h"
#include "tests/metafile/MetafileTestSupport.h"
#include "tests/metafile/TEmfBuilder.h"

namespace {

// A 200 x 100 picture with `text` in 20-pixel Arial at (x, 40), aligned as given.
QImage TextPicture(const QString& text, int x, uint32_t align) {
    TEmfBuilder emf(200, 100);
    emf.Record(Emf::ExtCreateFontIndirectW, EmfFontRecord(1, -20, 0, "Arial", 400))
        .Record(Emf::SelectObject, TRecordBytes().U32(1));
    emf.Record(Emf::SetBkMode, TRecordBytes().U32(2))
        .Record(Emf::SetBkColor, TRecordBytes().Color(255, 255, 0))
        .Record(Emf::SetTextAlign, TRecordBytes().U32(align));
    TRecordBytes record;
    record.I32(0).I32(0).I32(0).I32(0).U32(1).F32(1).F32(1);
    record.I32(x).I32(40).U32(static_cast<uint32_t>(text.size())).U32(76).U32(0);
    record.I32(0).I32(0).I32(0).I32(0).U32(0);
    record.Utf16(text);
    emf.Record(Emf::ExtTextOutW, record);
    return Metafile::RenderEmf(emf.Bytes());
}

// The longest record a file may hold, starting or ending in the picture, on an opaque
// background, draws what its first or last few characters draw.
TEST(TTextPainterTest, ATextLongerThanThePictureDrawsWhatItsVisiblePartDraws) {
    const QString whole = QString(60'000, QChar(u'Ж'));
    const QString part = QString(40, QChar(u'Ж'));
    struct TCase {
        const char* Name;
        int X;
        uint32_t Align;
    };
    const TCase cases[] = {
        {"from the left, in the picture", 10, 0},
        {"from the left, before the picture", -50, 0},
        {"to the right end, in the picture", 190, 2},
        {"to the right end, past the picture", 250, 2},
    };
    for (const TCase& c : cases) {
        const QImage drawn = TextPicture(whole, c.X, c.Align);
        EXPECT_GT(DarkPixels(drawn, QRect(0, 40, 200, 20)), 100) << c.Name;
        EXPECT_EQ(drawn, TextPicture(part, c.X, c.Align)) << c.Name;
    }
}

}  // namespace
