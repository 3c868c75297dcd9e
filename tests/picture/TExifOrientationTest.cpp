#include "picture/TExifOrientation.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "picture/TPictureLoader.h"

namespace {

// The photos of tests/data/picture-exif-orientation-N.jpg are one picture of 3 x 2 blocks of
// 8 x 8 pixels, stored as "red green blue / yellow magenta cyan", each with the Exif orientation
// N written by exiftool (odd ones in Intel byte order, even ones in Motorola's). Each row below
// is what a viewer that honours the orientation shows, block by block.
QRgb BlockColour(char letter) {
    switch (letter) {
        case 'R':
            return qRgb(255, 0, 0);
        case 'G':
            return qRgb(0, 255, 0);
        case 'B':
            return qRgb(0, 0, 255);
        case 'Y':
            return qRgb(255, 255, 0);
        case 'M':
            return qRgb(255, 0, 255);
        default:
            return qRgb(0, 255, 255);
    }
}

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
           std::abs(qBlue(a) - qBlue(b)) <= 24;
}

TEST(TExifOrientationTest, PhotosAreShownUprightAsTheirOrientationSays) {
    const struct {
        int Orientation;
        std::vector<std::string> Blocks;
    } cases[] = {
        {1, {"RGB", "YMC"}},     {2, {"BGR", "CMY"}},     {3, {"CMY", "BGR"}},
        {4, {"YMC", "RGB"}},     {5, {"RY", "GM", "BC"}}, {6, {"YR", "MG", "CB"}},
        {7, {"CB", "MG", "YR"}}, {8, {"BC", "GM", "RY"}},
    };
    for (const auto& c : cases) {
        const QString path =
            QStringLiteral(VESTAMOOR_TEST_DATA_DIR "/picture-exif-orientation-%1.jpg")
                .arg(c.Orientation);
        const QImage image = TPictureLoader::Load(path);
        const int rows = static_cast<int>(c.Blocks.size());
        const int columns = static_cast<int>(c.Blocks[0].size());
        ASSERT_EQ(image.size(), QSize(8 * columns, 8 * rows)) << "orientation " << c.Orientation;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const QRgb shown = image.pixel(8 * column + 4, 8 * row + 4);
                EXPECT_TRUE(Near(shown, BlockColour(c.Blocks[row][column])))
                    << "orientation " << c.Orientation << ", block " << column << "," << row << ": "
                    << std::hex << shown;
            }
        }
    }
}

// Only a well-formed orientation tag turns a picture: anything damaged or out of range leaves
// it as stored, and nothing is read past the payload.
TEST(TExifOrientationTest, DamagedOrMissingTagsLeaveThePictureAsStored) {
    // "Exif", two zero bytes, an Intel TIFF header and a directory of one entry.
    const auto payload = [](uint16_t tag, uint16_t type, uint32_t count, uint16_t value) {
        std::vector<unsigned char> bytes = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I',
                                            42,  0,   8,   0,   0, 0, 1,   0};
        const auto put16 = [&bytes](unsigned v) {
            bytes.push_back(static_cast<unsigned char>(v & 0xFF));
            bytes.push_back(static_cast<unsigned char>(v >> 8));
        };
        put16(tag);
        put16(type);
        put16(count & 0xFFFF);
        put16(count >> 16);
        put16(value);
        put16(0);
        return bytes;
    };
    const struct {
        const char* What;
        std::vector<unsigned char> Bytes;
        int Orientation;
    } cases[] = {
        {"a well-formed tag", payload(0x0112, 3, 1, 6), 6},
        {"a value past 8", payload(0x0112, 3, 1, 9), 1},
        {"a value of 0", payload(0x0112, 3, 1, 0), 1},
        {"a long instead of a short", payload(0x0112, 4, 1, 6), 1},
        {"two values", payload(0x0112, 3, 2, 6), 1},
        {"another tag", payload(0x0110, 3, 1, 6), 1},
        {"no Exif name", {'J', 'F', 'I', 'F', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TExifOrientation::Read(c.Bytes.data(), c.Bytes.size()), c.Orientation) << c.What;
        // Every shorter payload is cut short somewhere, and none of them turns the picture.
        for (size_t size = 0; size < c.Bytes.size(); ++size) {
            EXPECT_EQ(TExifOrientation::Read(c.Bytes.data(), size), 1) << c.What << ", " << size;
        }
    }
}

}  // namespace
