// Feeds any bytes to one decoder of the picture loader. The decoder is chosen at build time by
// PICTURE_EXTENSION, so each decoder gets a fuzz target and a corpus of its own. Every failure
// the loader reports is an exception, which is the handled outcome here.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

#include "picture/TPictureLoader.h"
#include "platform/Exception.h"

namespace {

// Qt's readers warn about every oddity of a damaged file; thousands of warnings a second would
// only slow the run down.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (qInstallMessageHandler(Quiet), true);
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const QImage image = TPictureLoader::Decode(bytes, QStringLiteral(PICTURE_EXTENSION));
        // Touch the decoded pixels so that a wrongly sized buffer is noticed by the sanitizers.
        volatile QRgb sink = 0;
        for (int y = 0; y < image.height(); ++y) {
            sink = sink ^ image.pixel(image.width() - 1, y);
        }
    } catch (const Exception&) {
    }
    return 0;
}
