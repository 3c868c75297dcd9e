/*
 * Builds small device-independent bitmaps byte by byte and checks the pixels TDibDecoder makes of
 * them. The header and colour-table helpers append to a TRecordBytes, each test adds the pixel
 * data behind them, and the finished bytes go to the decoder through a TByteReader. The tests
 * cover three outcomes: an image whose pixels are compared with Near, a null image for an encoding
 * that is not supported, and an EInvalidGraphic for damaged or oversized input.
 */
#include <gtest/gtest.h>

#include "metafile/TDibDecoder.h"
#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"
#include "tests/metafile/MetafileTestSupport.h"

namespace {

// A BITMAPINFOHEADER for a bitmap of the given size and depth.
TRecordBytes InfoHeader(int width, int height, int bitCount, uint32_t compression = 0,
                        uint32_t colorsUsed = 0) {
    TRecordBytes h;
    // The fields add up to the 40 bytes that the first one announces, so whatever a caller appends
    // starts right behind the header. The image size stays 0.
    h.U32(40).I32(width).I32(height).U16(1).U16(bitCount).U32(compression).U32(0);
    h.I32(0).I32(0).U32(colorsUsed).U32(0);
    return h;
}

// A colour-table entry: blue, green, red and a zero byte.
TRecordBytes& Quad(TRecordBytes& bytes, uint8_t r, uint8_t g, uint8_t b) {
    // Returning the same builder lets calls nest. The innermost runs first, so its colour becomes
    // entry 0.
    return bytes.U8(b).U8(g).U8(r).U8(0);
}

QImage DecodePacked(const TRecordBytes& dib) {
    const QByteArray& bytes = dib.Bytes();
    return TDibDecoder::DecodePacked(TByteReader(bytes.constData(), bytes.size()),
                                     TDibDecoder::RgbColors);
}

struct TEncoding {
    const char* Name;
    TRecordBytes Dib;
};

// Each bitmap is 2 x 1 pixels, red then blue, in a different encoding.
std::vector<TEncoding> Encodings() {
    std::vector<TEncoding> encodings;
    TRecordBytes mono = InfoHeader(2, 1, 1);
    // Entry 0 is blue and entry 1 red, so the leading bits 1, 0 give red then blue. Three more
    // bytes fill the row to a multiple of four.
    Quad(Quad(mono, 0, 0, 255), 255, 0, 0).U8(0b10000000).U8(0).U16(0);
    encodings.push_back({"1 bit", mono});
    // Two colours used means the table holds two entries instead of the sixteen that four bits can
    // address; the pixels follow at once. The high half of 0x10 is the left pixel, index 1.
    TRecordBytes four = InfoHeader(2, 1, 4, 0, 2);
    Quad(Quad(four, 0, 0, 255), 255, 0, 0).U8(0x10).U8(0).U16(0);
    encodings.push_back({"4 bits, 2 colours used", four});
    TRecordBytes eight = InfoHeader(2, 1, 8, 0, 3);
    Quad(Quad(Quad(eight, 0, 0, 0), 255, 0, 0), 0, 0, 255).U8(1).U8(2).U16(0);
    encodings.push_back({"8 bits", eight});
    TRecordBytes rgb555 = InfoHeader(2, 1, 16);
    rgb555.U16(0x7C00).U16(0x001F);
    encodings.push_back({"16 bits 5-5-5", rgb555});
    TRecordBytes rgb565 = InfoHeader(2, 1, 16, 3);
    // Compression 3 puts red, green and blue masks between header and pixels. Under them 0xF800 is
    // pure red, where the 5-5-5 layout above needs 0x7C00.
    rgb565.U32(0xF800).U32(0x07E0).U32(0x001F).U16(0xF800).U16(0x001F);
    encodings.push_back({"16 bits with masks", rgb565});
    TRecordBytes rgb24 = InfoHeader(2, 1, 24);
    rgb24.U8(0).U8(0).U8(255).U8(255).U8(0).U8(0).U16(0);
    encodings.push_back({"24 bits", rgb24});
    TRecordBytes rgb32 = InfoHeader(2, 1, 32);
    rgb32.U32(0x00FF0000).U32(0x000000FF);
    encodings.push_back({"32 bits", rgb32});
    TRecordBytes core;
    // This older header is 12 bytes long, with 16-bit width and height, and its colours have no
    // fourth byte: entry 0 is blue, entry 1 red.
    core.U32(12).U16(2).U16(1).U16(1).U16(1);
    core.U8(255).U8(0).U8(0).U8(0).U8(0).U8(255).U8(0b10000000).U8(0).U16(0);
    encodings.push_back({"core header with three-byte colours", core});
    return encodings;
}

TEST(TDibDecoderTest, ReadsEveryUncompressedEncoding) {
    for (const TEncoding& e : Encodings()) {
        const QImage image = DecodePacked(e.Dib);
        ASSERT_EQ(image.size(), QSize(2, 1)) << e.Name;
        // Near allows 8 per channel, so a five-bit 31 passes whether it is widened to 248 or to
        // 255.
        EXPECT_TRUE(Near(image, 0, 0, Qt::red)) << e.Name;
        EXPECT_TRUE(Near(image, 1, 0, Qt::blue)) << e.Name;
    }
}

TEST(TDibDecoderTest, ReadsRowsBottomUpUnlessTheHeightIsNegative) {
    const QImage bottomUp = DecodePacked(FourColourDib());
    EXPECT_TRUE(Near(bottomUp, 0, 0, Qt::red));
    EXPECT_TRUE(Near(bottomUp, 0, 1, Qt::blue));

    TRecordBytes topDown = InfoHeader(1, -2, 24);
    // Each row is one pixel of three bytes and one of padding; red is stored first and has to come
    // out on top.
    topDown.U8(0).U8(0).U8(255).U8(0).U8(255).U8(0).U8(0).U8(0);
    const QImage image = DecodePacked(topDown);
    EXPECT_TRUE(Near(image, 0, 0, Qt::red));
    EXPECT_TRUE(Near(image, 0, 1, Qt::blue));
}

TEST(TDibDecoderTest, UnsupportedEncodingsGiveNoImage) {
    // Compression 4 marks embedded JPEG data. The result is a null image, not the exception that
    // damaged bitmaps raise.
    TRecordBytes jpeg = InfoHeader(2, 1, 24, 4);
    jpeg.Raw(QByteArray(64, '\0'));
    EXPECT_TRUE(DecodePacked(jpeg).isNull());
}

// Bitmaps of palette indices, by a table of indices or by the pixels themselves, take their
// colours from the palette they are drawn with; an index past its end is black.
TEST(TDibDecoderTest, PaletteIndicesTakeTheColoursOfThePalette) {
    const QList<QRgb> palette = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    TRecordBytes table = InfoHeader(2, 1, 1);
    // The table holds 16-bit palette indices in place of colours: entry 0 is palette colour 3,
    // blue, and entry 1 is colour 1, red. The bits 1, 0 then give red, blue.
    table.U16(3).U16(1).U8(0b10000000).U8(0).U16(0);
    TRecordBytes pixels = InfoHeader(3, 1, 4);
    // No table follows the header. The half-bytes 2, 9, 3 are palette indices: green, one past the
    // four colours and so black, then blue; the last half-byte is padding.
    pixels.U8(0x29).U8(0x30).U16(0);
    const struct {
        const char* Name;
        TRecordBytes Dib;
        uint32_t Usage;
        std::vector<QColor> Colors;
    } cases[] = {
        {"table of indices", table, TDibDecoder::PaletteColors, {Qt::red, Qt::blue}},
        {"pixels are indices",
         pixels,
         TDibDecoder::PaletteIndices,
         {Qt::green, Qt::black, Qt::blue}},
    };
    for (const auto& c : cases) {
        const QByteArray& bytes = c.Dib.Bytes();
        const QImage image = TDibDecoder::DecodePacked(TByteReader(bytes.constData(), bytes.size()),
                                                       c.Usage, palette);
        ASSERT_EQ(image.width(), static_cast<int>(c.Colors.size())) << c.Name;
        for (size_t x = 0; x < c.Colors.size(); ++x) {
            EXPECT_TRUE(Near(image, static_cast<int>(x), 0, c.Colors[x])) << c.Name << " " << x;
        }
    }
}

// A 4 x 3 run-length bitmap with the colours black, red and blue; rows are encoded bottom
// first.
TRecordBytes Rle(int bitCount, const QByteArray& runs) {
    // Compression 1 is the run-length form for 8 bits and 2 the one for 4 bits.
    TRecordBytes dib = InfoHeader(4, 3, bitCount, bitCount == 8 ? 1 : 2, 3);
    Quad(Quad(Quad(dib, 0, 0, 0), 255, 0, 0), 0, 0, 255);
    return dib.Raw(runs);
}

TEST(TDibDecoderTest, ExpandsRunLengthEncodings) {
    // Bottom row: a run of two red pixels and a literal of blue, red; then the end of the line.
    // Middle row: a run of six blue pixels, cut at the right edge. Top row: a delta skips one
    // pixel, then one red pixel, and the end of the bitmap.
    const QByteArray rle8(
        "\x02\x01\x00\x03\x02\x01\x00\x00\x00\x00\x06\x02\x00\x00"
        "\x00\x02\x01\x00\x01\x01\x00\x01",
        22);
    // The explicit lengths here and above are needed because the data contains zero bytes, at
    // which a plain C string would end.
    const QByteArray rle4(
        "\x02\x11\x00\x03\x21\x00\x00\x00\x06\x22\x00\x00"
        "\x00\x02\x01\x00\x01\x11\x00\x01",
        20);
    for (const auto& [bits, runs] : {std::pair{8, rle8}, std::pair{4, rle4}}) {
        const QImage image = DecodePacked(Rle(bits, runs));
        ASSERT_EQ(image.size(), QSize(4, 3)) << bits;
        // Rows are listed top first, the reverse of their encoded order. Pixels that the delta
        // skips or the data never reaches are expected black, which is also colour 0.
        const QColor expected[3][4] = {
            {Qt::black, Qt::red, Qt::black, Qt::black},
            {Qt::blue, Qt::blue, Qt::blue, Qt::blue},
            {Qt::red, Qt::red, Qt::blue, Qt::red},
        };
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                EXPECT_TRUE(Near(image, x, y, expected[y][x]))
                    << bits << " bits at " << x << "," << y;
            }
        }
    }
}

TEST(TDibDecoderTest, DamagedOrOversizedBitmapsFail) {
    const int side = TMetafileLimits::MaxBitmapSide;
    TRecordBytes short24 = InfoHeader(4, 4, 24);
    // Four rows of 12 bytes need 48, and only 20 are there.
    short24.Raw(QByteArray(20, '\0'));
    const std::pair<const char*, TRecordBytes> cases[] = {
        {"bits shorter than the rows", short24},
        {"zero width", InfoHeader(0, 1, 24).Raw(QByteArray(16, '\0'))},
        {"too wide", InfoHeader(side + 1, 1, 1).Raw(QByteArray(8192, '\0'))},
        {"too many pixels", InfoHeader(side, side, 1)},
        {"header shorter than its size", TRecordBytes().U32(40).I32(1)},
        {"unknown header size", TRecordBytes().U32(20).Raw(QByteArray(40, '\0'))},
        {"colour table past the end", InfoHeader(1, 1, 8, 0, 200)},
        {"run-length literal past the end", Rle(8, QByteArray("\x00\x08\x01\x02", 4))},
    };
    // The colour-table case promises 200 entries, or 800 bytes, and ends after the header; the
    // literal case announces eight pixels and carries two.
    for (const auto& [name, dib] : cases) {
        EXPECT_THROW(DecodePacked(dib), EInvalidGraphic) << name;
    }
}

}  // namespace
