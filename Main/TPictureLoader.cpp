#include "Main/TPictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "Main/TJpegDecoder.h"
#include "metafile/Metafile.h"
#include "platform/Exception.h"

namespace {

// Qt's readers are asked for exactly one format, so a file named ".bmp" that holds something
// else is not decoded by whatever plugin recognises its content.
QImage DecodeWithQt(const QByteArray& bytes, const char* format) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(TPictureLoader::AllocationLimitMiB);
    const QImage image = reader.read();
    if (image.isNull()) {
        throw EInvalidGraphic(reader.errorString().toStdString());
    }
    // Palette pictures may hold indexes past their colour table; converting once here gives the
    // display one plain format and such pixels a defined colour.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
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
    const QString ext = extension.toLower();
    if (ext == u"bmp") {
        return DecodeWithQt(bytes, "bmp");
    }
    if (ext == u"ico") {
        return DecodeWithQt(bytes, "ico");
    }
    if (ext == u"jpg" || ext == u"jpeg") {
        return TJpegDecoder::Decode(bytes);
    }
    if (ext == u"wmf") {
        return metafile::RenderWmf(bytes);
    }
    if (ext == u"emf") {
        return metafile::RenderEmf(bytes);
    }
    throw EInvalidGraphic("Unknown picture file extension (." + extension.toStdString() + ")");
}

QImage TPictureLoader::Load(const QString& path) {
    const QString extension = Extension(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(path.toStdString());
    }
    // No picture the decoders accept comes near this size; refusing larger files keeps a stray
    // disk image named like a picture from being read into memory whole.
    if (file.size() > MaxFileBytes) {
        throw EInvalidGraphic("Picture file too large");
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw EReadError();
    }
    return Decode(bytes, extension);
}
