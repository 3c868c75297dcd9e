#include "picture/TBmpChannels.h"

#include <gtest/gtest.h>
#include <QImage>

#include "picture/TPictureLoader.h"

namespace {

// Bitmaps of 16 bits per pixel written by ImageMagick, each of two pixels: white and a grey of
// the middle step of five bits (16 of 31, which is 132 of 255); the 5-6-5 one has the green of
// the middle step of six bits (32 of 63, 130). Widened by repeating their bits, white stays
// white and the middle steps land on the middle of eight bits.
TEST(TBmpChannelsTest, SixteenBitChannelsAreWidenedByRepeatingTheirBits) {
    const struct {
        const char* Name;
        QRgb White;
        QRgb Middle;
    } cases[] = {
        {"picture-16-bit-555.bmp", qRgb(255, 255, 255), qRgb(132, 132, 132)},
        {"picture-16-bit-565.bmp", qRgb(255, 255, 255), qRgb(132, 130, 132)},
    };
    for (const auto& c : cases) {
        const QImage image = TPictureLoader::Load(QStringLiteral(VESTAMOOR_TEST_DATA_DIR "/") +
                                                  QString::fromLatin1(c.Name));
        ASSERT_EQ(image.size(), QSize(2, 1)) << c.Name;
        EXPECT_EQ(image.pixel(0, 0), c.White) << c.Name << ": " << std::hex << image.pixel(0, 0);
        EXPECT_EQ(image.pixel(1, 0), c.Middle) << c.Name << ": " << std::hex << image.pixel(1, 0);
    }
}

}  // namespace
