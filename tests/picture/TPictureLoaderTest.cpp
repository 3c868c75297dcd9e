#include "picture/TPictureLoader.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cstdlib>

#include "fuzz/generators/HostilePictures.h"
#include "picture/PictureLog.h"
#include "picture/TJpegDecoder.h"
#include "platform/EFOpenError.h"
#include "platform/EInvalidGraphic.h"
#include "tests/support/PictureBytes.h"
#include "tests/support/TLogRecorder.h"
#include "tests/support/TPeakMemory.h"
#include "tests/support/TTempDir.h"

namespace {

// A 4x3 picture with a distinct colour in each corner, so that a decoder that flips, shifts or
// swaps channels is caught.
QImage Corners() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 255));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(3, 0, qRgb(0, 255, 0));
    image.setPixel(0, 2, qRgb(0, 0, 255));
    image.setPixel(3, 2, qRgb(0, 0, 0));
    return image;
}

QByteArray Encode(const QImage& image, const char* format, int quality = -1) {
    const QByteArray bytes = PictureBytes(image, format, quality);
    EXPECT_FALSE(bytes.isEmpty()) << format;
    return bytes;
}

std::string Save(const TTempDir& dir, const std::string& name, const QByteArray& bytes) {
    return dir.Write(name, bytes.toStdString());
}

bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A flat-coloured picture, so that JPEG's loss does not blur one pixel into another.
QImage Flat(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void ExpectInvalidGraphic(const QByteArray& bytes, const QString& extension) {
    EXPECT_THROW(TPictureLoader::Decode(bytes, extension), EInvalidGraphic)
        << extension.toStdString();
}

// Patches the height and width of the first baseline frame header of a JPEG.
QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height) {
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    EXPECT_GT(sof, 0);
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    jpeg[sof + 6] = static_cast<char>(height & 0xFF);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

QByteArray Bytes(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QByteArray ProgressiveJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

}  // namespace

TEST(TPictureLoaderTest, BitmapsAndIconsKeepEveryPixel) {
    TTempDir dir;
    const QImage expected = Corners();
    for (const char* format : {"bmp", "ico"}) {
        const std::string path =
            Save(dir, std::string("corners.") + format, Encode(expected, format));
        const QImage image = TPictureLoader::Load(QString::fromStdString(path));
        ASSERT_EQ(image.size(), expected.size()) << format;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, expected.pixel(x, y) & 0xFFFFFF)
                    << format << " at " << x << "," << y;
            }
        }
    }
}

TEST(TPictureLoaderTest, JpegIsDecodedByItsExtensionInAnyCase) {
    TTempDir dir;
    const QByteArray jpeg = Encode(Flat(17, 9, qRgb(200, 30, 40)), "jpg", 95);
    for (const char* name : {"a.jpg", "b.JPG", "c.jpeg", "d.JpEg"}) {
        const QImage image = TPictureLoader::Load(QString::fromStdString(Save(dir, name, jpeg)));
        ASSERT_EQ(image.size(), QSize(17, 9)) << name;
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_TRUE(Near(image.pixel(8, 4), qRgb(200, 30, 40), 6)) << name;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255) << name;
    }
}

TEST(TPictureLoaderTest, GreyAndCmykJpegsComeOutAsRgb) {
    const QImage grey = TJpegDecoder::Decode(
        Encode(Flat(8, 8, qRgb(90, 90, 90)).convertToFormat(QImage::Format_Grayscale8), "jpg", 95));
    EXPECT_TRUE(Near(grey.pixel(3, 3), qRgb(90, 90, 90), 4));

    QFile file(VESTAMOOR_TEST_DATA_DIR "/picture-cmyk-red.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage cmyk = TJpegDecoder::Decode(file.readAll());
    ASSERT_EQ(cmyk.size(), QSize(8, 8));
    EXPECT_TRUE(Near(cmyk.pixel(3, 3), qRgb(200, 30, 40), 12)) << std::hex << cmyk.pixel(3, 3);
}

TEST(TPictureLoaderTest, UndecodableFilesFail) {
    const QByteArray png = Encode(Corners(), "png");
    const QByteArray jpeg = Encode(Flat(16, 16, qRgb(1, 2, 3)), "jpg");
    QByteArray garbageAfterStart("\xFF\xD8\xFF\x00garbage garbage", 19);

    ExpectInvalidGraphic(png, "gif");  // a format the program does not show
    ExpectInvalidGraphic(png, "");     // a file name without an extension
    ExpectInvalidGraphic(png, "bmp");  // content is not looked at to find the format
    ExpectInvalidGraphic(png, "ico");
    ExpectInvalidGraphic(png, "jpg");
    ExpectInvalidGraphic(QByteArray(), "jpg");
    ExpectInvalidGraphic(garbageAfterStart, "jpeg");
    ExpectInvalidGraphic(QByteArray("BM\x10\x00", 4), "bmp");
}

TEST(TPictureLoaderTest, HugeDeclaredJpegFailsBeforeDecoding) {
    const QByteArray jpeg = Encode(Flat(16, 16, qRgb(1, 2, 3)), "jpg");
    ExpectInvalidGraphic(WithDeclaredSize(jpeg, 60000, 60000), "jpg");
    // Zero pixels is no picture either.
    ExpectInvalidGraphic(WithDeclaredSize(jpeg, 0, 16), "jpg");
}

// libjpeg skips a few stray bytes between two markers and decodes the rest; its warning is not
// shown to the user but goes to the picture log, which is off unless asked for.
TEST(TPictureLoaderTest, BytesThatLibjpegSkipsAreLoggedUnderThePictureCategory) {
    EXPECT_FALSE(PictureLog().isInfoEnabled());
    QByteArray jpeg = Encode(Flat(16, 16, qRgb(1, 2, 3)), "jpg");
    jpeg.insert(jpeg.indexOf("\xFF\xDB"), "abc");
    const TLogRecorder log("vestamoor.picture");
    EXPECT_EQ(TPictureLoader::Decode(jpeg, "jpg").size(), QSize(16, 16));
    EXPECT_EQ(
        log.Messages(),
        std::vector<QString>{"JPEG: Corrupt JPEG data: 3 extraneous bytes before marker 0xdb"});
}

TEST(TPictureLoaderTest, MissingFileFailsToOpen) {
    TTempDir dir;
    EXPECT_THROW(TPictureLoader::Load(QString::fromStdString(dir.File("missing.bmp"))),
                 EFOpenError);
}

TEST(TPictureLoaderTest, ExtensionIsTheTextAfterTheLastDotOfTheName) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"c:\\pic\\cat.jpg", "jpg"}, {"/a/b.c/picture", ""}, {"c:\\a.b\\noext", ""},
        {"archive.tar.BMP", "BMP"},  {"trailing.", ""},      {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TPictureLoader::Extension(QString::fromUtf8(c.path)).toStdString(), c.extension)
            << c.path;
    }
}

namespace {

void PutWord(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

void PutLong(QByteArray& bytes, int value) {
    PutWord(bytes, value & 0xFFFF);
    PutWord(bytes, (value >> 16) & 0xFFFF);
}

// The smallest metafiles there are: a placeable WMF of 30 x 20 pixels and an EMF whose frame is
// 40 x 10 pixels, each with nothing but its end record.
QByteArray EmptyWmf() {
    QByteArray bytes;
    const int placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 30, 20, 96, 0, 0};
    int checksum = 0;
    for (int word : placeable) {
        PutWord(bytes, word);
        checksum ^= word;
    }
    PutWord(bytes, checksum);
    for (int word : {1, 9, 0x0300, 12, 0, 0, 3, 0, 0}) {
        PutWord(bytes, word);
    }
    for (int word : {3, 0, 0}) {
        PutWord(bytes, word);
    }
    return bytes;
}

QByteArray EmptyEmf() {
    QByteArray bytes;
    const int header[] = {1,          88,      0,   0, 39, 9, 0, 0, 40 * 2540 / 96, 10 * 2540 / 96,
                          0x464D4520, 0x10000, 108, 2, 1,  0, 0, 0, 1024,           768,
                          271,        203};
    for (int i = 0; i < 22; ++i) {
        if (i == 14) {
            PutWord(bytes, 1);  // handles
            PutWord(bytes, 0);  // reserved
            continue;
        }
        PutLong(bytes, header[i]);
    }
    for (int value : {14, 20, 0, 16, 20}) {
        PutLong(bytes, value);
    }
    return bytes;
}

}  // namespace

TEST(TPictureLoaderTest, MetafilesAreDrawnByTheirExtension) {
    const QImage wmf = TPictureLoader::Decode(EmptyWmf(), "WMF");
    EXPECT_EQ(wmf.size(), QSize(30, 20));
    EXPECT_EQ(wmf.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    const QImage emf = TPictureLoader::Decode(EmptyEmf(), "emf");
    EXPECT_EQ(emf.width(), 40);
    EXPECT_EQ(emf.height(), 10);
    // The extension decides: a WMF named ".emf" is no EMF.
    ExpectInvalidGraphic(EmptyWmf(), "emf");
    ExpectInvalidGraphic(EmptyWmf().left(30), "wmf");
}

// A progressive picture costs the decoder a pass over its blocks for every scan and the memory
// of all its coefficients. Small files that would cost seconds and hundreds of megabytes are
// refused before they do; ordinary progressive pictures, and small ones with many scans, are
// decoded.
TEST(TPictureLoaderTest, JpegsThatCostMoreThanTheDecodersLimitsAreRefused) {
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;  // nullptr: decoded
    } cases[] = {
        {"2000 empty scans over 4096 x 4096",
         Bytes(ProgressiveJpegWithEmptyScans(4096, 4096, 2000)),
         "JPEG image has too many scans for its size"},
        {"2000 empty scans over 8192 x 8192",
         Bytes(ProgressiveJpegWithEmptyScans(8192, 8192, 2000)), "Backing store not supported"},
        {"the coefficients of 8192 x 8192 in three colours",
         Bytes(ProgressiveColourJpeg(8192, 8192)), "Backing store not supported"},
        {"100 empty scans over 256 x 256", Bytes(ProgressiveJpegWithEmptyScans(256, 256, 100)),
         nullptr},
        {"an ordinary progressive picture", ProgressiveJpeg(Flat(640, 480, qRgb(200, 30, 40))),
         nullptr},
    };
    for (const auto& c : cases) {
        try {
            const QImage image = TJpegDecoder::Decode(c.bytes);
            EXPECT_EQ(c.message, nullptr) << c.what << " was decoded";
            EXPECT_FALSE(image.isNull()) << c.what;
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), c.message ? c.message : "(decoded)") << c.what;
        }
    }
}

// Pictures are read from their file as they are decoded and come out in the format the screen
// takes, converted in place: a picture costs one decoded image and a working set, not copies of
// itself. Measured in a fresh process of its own, so that nothing freed earlier is reused.
TEST(TPictureLoaderTest, AnIconHoldingAHugePngCostsOneDecodedImage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TTempDir dir;
    const std::string path = dir.Write("huge.ico", IconHoldingBlankPng(4000, 4000));
    const std::int64_t imageBytes = 4000LL * 4000 * 4;
    EXPECT_EXIT(
        {
            const TPeakMemory peak;
            const QImage image = TPictureLoader::Load(QString::fromStdString(path));
            const std::int64_t rise = peak.RiseBytes();
            std::fprintf(stderr, "%dx%d, memory rose by %lld bytes\n", image.width(),
                         image.height(), static_cast<long long>(rise));
            // The measuring process ends here, leaving what it made for the system to take.
            std::_Exit(image.size() == QSize(4000, 4000) && rise < imageBytes * 5 / 4 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
