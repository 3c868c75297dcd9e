#include "picture/TPictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "metafile/Metafile.h"
#include "picture/TBmpChannels.h"
#include "picture/TIconDirectory.h"
#include "picture/TJpegDecoder.h"
#include "platform/EFOpenError.h"
#include "platform/EInvalidGraphic.h"
#include "platform/EReadError.h"

namespace {

// Qt's readers are asked for exactly one format, so a file named ".bmp" that holds something
// else is not decoded by whatever plugin recognises its content.
// An icon shows the largest of the images it holds, and a 16-bit bitmap its channels widened to
// eight bits as they should be.
QImage DecodeWithQt(QIODevice& device, const char* format) {
    const bool icon = qstrcmp(format, "ico") == 0;
    const int index = icon ? TIconDirectory::Largest(device) : 0;
    const TBmpChannels channels = icon ? TBmpChannels() : TBmpChannels::Of(device);
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(TPictureLoader::AllocationLimitMiB);
    if (icon && TIconDirectory::HoldsDamagedPng(device, index)) {
        throw EInvalidGraphic("The icon holds a damaged PNG image");
    }
    if (index > 0 && !reader.jumpToImage(index)) {
        throw EInvalidGraphic(reader.errorString().toStdString());
    }
    QImage image = reader.read();
    if (image.isNull()) {
        throw EInvalidGraphic(reader.errorString().toStdString());
    }
    // Palette pictures may hold indexes past their colour table; converting once here gives the
    // display one plain format and such pixels a defined colour. The conversion is made in the
    // image's own memory where the formats allow it, so that no second copy of a large picture
    // is made.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);
    if (image.isNull()) {
        throw EInvalidGraphic("Out of memory for a picture");
    }
    if (!image.hasAlphaChannel()) {
        channels.Widen(image);
    }
    return image;
}

// The metafile player needs the whole file at hand.
QByteArray ReadAll(QIODevice& device) {
    const QByteArray bytes = device.readAll();
    if (!device.atEnd()) {
        throw EReadError();
    }
    return bytes;
}

}  // namespace

QString TPictureLoader::Extension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (dot < 0 || dot < slash) {
        return QString();
    }
    return path.mid(dot + 1);
}

QImage TPictureLoader::Decode(const QByteArray& bytes, const QString& extension) {
    QByteArray shared = bytes;
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer, extension);
}

QImage TPictureLoader::Decode(QIODevice& device, const QString& extension) {
    const QString ext = extension.toLower();
    if (ext == u"bmp") {
        return DecodeWithQt(device, "bmp");
    }
    if (ext == u"ico") {
        return DecodeWithQt(device, "ico");
    }
    if (ext == u"jpg" || ext == u"jpeg") {
        return TJpegDecoder::Decode(device);
    }
    if (ext == u"wmf") {
        return Metafile::RenderWmf(ReadAll(device));
    }
    if (ext == u"emf") {
        return Metafile::RenderEmf(ReadAll(device));
    }
    throw EInvalidGraphic("Unknown picture file extension (." + extension.toStdString() + ")");
}

QImage TPictureLoader::Load(const QString& path) {
    const QString extension = Extension(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(path.toStdString());
    }
    // No picture the decoders accept comes near this size; refusing larger files spares reading
    // a stray disk image named like a picture, and bounds what the metafile player, which takes
    // its file whole, holds of it.
    if (file.size() > MaxFileBytes) {
        throw EInvalidGraphic("Picture file too large");
    }
    return Decode(file, extension);
}
