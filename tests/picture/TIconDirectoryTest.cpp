#include "picture/TIconDirectory.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>

#include "picture/TPictureLoader.h"
#include "platform/EInvalidGraphic.h"

namespace {

// Icons made by icotool from 16, 32 and 48 pixel bitmaps and a 256 pixel PNG, each of its own
// colour (red, green, blue, yellow), in two orders: the one the picture shows is the largest,
// wherever it stands.
TEST(TIconDirectoryTest, AnIconShowsTheLargestImageItHolds) {
    for (const char* name : {"picture-icon-16-32-48-256.ico", "picture-icon-48-256-16-32.ico"}) {
        const QImage image = TPictureLoader::Load(QStringLiteral(VESTAMOOR_TEST_DATA_DIR "/") +
                                                  QString::fromLatin1(name));
        ASSERT_EQ(image.size(), QSize(256, 256)) << name;
        EXPECT_EQ(image.pixel(128, 128), qRgb(255, 255, 0)) << name;
    }
}

// Of images of one size the one of more colours is shown; a damaged directory leaves the first
// image to Qt's reader, which reports the damage.
TEST(TIconDirectoryTest, EqualSizesGoByColourDepthAndADamagedDirectoryByTheFirstImage) {
    const auto directory = [](std::initializer_list<std::pair<int, int>> entries) {
        QByteArray bytes("\0\0\1\0", 4);
        bytes.append(static_cast<char>(entries.size())).append('\0');
        for (const auto& [side, bits] : entries) {
            bytes.append(static_cast<char>(side)).append(static_cast<char>(side));
            bytes.append(QByteArray("\0\0\1\0", 4));
            bytes.append(static_cast<char>(bits)).append('\0');
            bytes.append(QByteArray(8, '\0'));
        }
        return bytes;
    };
    const struct {
        const char* What;
        QByteArray Bytes;
        int Index;
    } cases[] = {
        {"32 at 8 bits, 32 at 32 bits, 16 at 32 bits", directory({{32, 8}, {32, 32}, {16, 32}}), 1},
        {"a side of 0 stands for 256", directory({{255, 32}, {0, 8}}), 1},
        {"a PNG entry of no bit count is of 32", directory({{48, 24}, {48, 0}}), 1},
        {"the directory cut short", directory({{16, 8}, {32, 8}}).left(30), 0},
        {"a cursor, not an icon", QByteArray("\0\0\2\0\1\0", 6) + QByteArray(16, '\x40'), 0},
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.Bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(TIconDirectory::Largest(buffer), c.Index) << c.What;
        EXPECT_EQ(buffer.pos(), 0) << c.What;
    }
}

// An icon of one image stored as PNG, its IDAT chunk's length patched to claim idatLength.
QByteArray IconOfPng(uint32_t idatLength) {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    if (idatLength != 0) {
        const qsizetype idat = png.indexOf("IDAT") - 4;
        for (int i = 0; i < 4; ++i) {
            png[idat + i] = static_cast<char>(idatLength >> (24 - 8 * i));
        }
    }
    QByteArray icon("\0\0\1\0\1\0", 6);
    icon.append(QByteArray("\x40\x40\0\0\1\0\x20\0", 8));
    for (const uint32_t value : {static_cast<uint32_t>(png.size()), 22u}) {
        for (int i = 0; i < 4; ++i) {
            icon.append(static_cast<char>(value >> (8 * i)));
        }
    }
    return icon + png;
}

// libpng sets aside what a chunk claims before it reads it: a PNG in an icon whose chunk claims
// far more than the file holds would cost gigabytes for a file of a few hundred bytes, and is
// refused before it is decoded.
TEST(TIconDirectoryTest, APngWhoseChunksClaimMoreThanTheFileHoldsIsRefused) {
    for (const uint32_t length : {0u, 0x53000000u, 0xFFFFFFFFu}) {
        QByteArray bytes = IconOfPng(length);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(TIconDirectory::HoldsDamagedPng(buffer, 0), length != 0) << length;
        EXPECT_EQ(buffer.pos(), 0) << length;
        if (length == 0) {
            EXPECT_EQ(TPictureLoader::Decode(bytes, "ico").size(), QSize(64, 64));
        } else {
            EXPECT_THROW(TPictureLoader::Decode(bytes, "ico"), EInvalidGraphic) << length;
        }
    }
}

}  // namespace
