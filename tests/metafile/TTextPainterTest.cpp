#include "metafile/TTextPainter.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <vector>

#include "metafile/Metafile.h"
#include "metafile/TFontMapper.h"
#include "tests/metafile/EmfRecords.h"
#include "tests/metafile/MetafileTestSupport.h"
#include "tests/metafile/TEmfBuilder.h"

namespace {

constexpr int FontHeight = 14;

TGdiFont Arial() {
    TGdiFont font;
    font.Height = -FontHeight;
    font.Face = QStringLiteral("Arial");
    return font;
}

// A picture of 240 x 40 pixels that writes text at (10, 10) in a 14-pixel Arial, black on no
// background, with the advances given.
QByteArray SpacedText(const QString& text, const std::vector<int>& advances) {
    TEmfBuilder emf(240, 40);
    emf.Record(Emf::ExtCreateFontIndirectW, EmfFontRecord(1, -FontHeight, 0, "Arial"))
        .Record(Emf::SelectObject, TRecordBytes().U32(1));
    emf.Record(Emf::SetBkMode, TRecordBytes().U32(1));
    // The record of EmfTextW with the advances after the text.
    TRecordBytes record;
    record.I32(0).I32(0).I32(0).I32(0).U32(1).F32(1).F32(1).I32(10).I32(10);
    const auto count = static_cast<uint32_t>(text.size());
    const uint32_t textOffset = 76;
    const uint32_t advancesOffset = textOffset + ((2 * count + 3) & ~3u);
    record.U32(count).U32(textOffset).U32(0).I32(0).I32(0).I32(0).I32(0).U32(advancesOffset);
    record.Utf16(text).Align(4);
    for (const int advance : advances) {
        record.I32(advance);
    }
    emf.Record(Emf::ExtTextOutW, record);
    return emf.Bytes();
}

// Qt's own drawing of the same text in the same font, its letters spread evenly to span width.
QImage QtsDrawing(const QString& text, double width) {
    QImage image(240, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = TFontMapper::MakeFont(Arial(), FontHeight);
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    font.setLetterSpacing(QFont::AbsoluteSpacing, (width - natural) / text.size());
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(10, 10 + QFontMetricsF(font).ascent()), text);
    return image;
}

int DifferingPixels(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 16 ? 1 : 0;
        }
    }
    return differing;
}

// Text whose writer gives its advances is drawn as Qt's own labels draw it, with the font's own
// advances and its letters spread evenly to end where the writer's advances end: not each
// letter at the writer's place for it, which in another font leaves "Vest amoor".
TEST(TTextPainterTest, TextWithAdvancesIsSpacedAsQtSpacesIt) {
    const QString text = QStringLiteral("Vestamoor");
    const QImage ours = Metafile::RenderEmf(SpacedText(text, std::vector<int>(9, 9)));
    EXPECT_EQ(DifferingPixels(ours, QtsDrawing(text, 81)), 0);
}

// A space that the writer widens far past the font's, as between columns, keeps the words after
// it where the writer put them.
TEST(TTextPainterTest, AWideSpaceKeepsTheWordsAfterItInPlace) {
    const QString text = QStringLiteral("Name Value");
    const std::vector<int> advances = {10, 8, 12, 8, 100, 9, 8, 4, 8, 8};
    const QImage ours = Metafile::RenderEmf(SpacedText(text, advances));
    // "Name" ends near 48 pixels in and "Value" begins at 148; nothing lies between them.
    EXPECT_EQ(DarkPixels(ours, QRect(60, 0, 86, 40)), 0);
    EXPECT_GT(DarkPixels(ours, QRect(148, 0, 10, 40)), 0);
}

}  // namespace
