#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

/// Loads the picture that a picture note names, choosing the decoder by the file's extension
/// (compared without regard to case): "bmp" and "ico" through Qt's readers with the format given
/// and detection from the content off, "jpg" and "jpeg" through libjpeg, "wmf" and "emf" through
/// the metafile player. An icon shows the largest image it holds, a JPEG is turned upright as
/// its Exif orientation says, and the five- and six-bit channels of 16-bit bitmaps are widened
/// to eight bits by repeating their bits. Every failure, an unknown extension and a picture that
/// costs more than a decoder's limits included, is an exception.
///
/// Pictures are read from the file as they are decoded, and come out in the format that the
/// screen takes as it is (RGB32, or premultiplied ARGB32 for pictures with transparency),
/// converted in place where the decoder gives another; so a picture costs one decoded image
/// and a small working set, not copies of itself.
class TPictureLoader {
public:
    /// The largest decoded picture Qt's readers may set aside memory for, in MiB.
    static constexpr int AllocationLimitMiB = 256;

    /// The largest picture file that is read at all.
    static constexpr qint64 MaxFileBytes = 256LL * 1024 * 1024;

    /// Reads and decodes the file at `path`.
    static QImage Load(const QString& path);

    /// Decodes the bytes of a file with the given extension (without the dot).
    static QImage Decode(const QByteArray& bytes, const QString& extension);

    /// Decodes the file that `device` reads, with the given extension.
    static QImage Decode(QIODevice& device, const QString& extension);

    /// The part of `path` after its last dot, or an empty string when the name has none.
    static QString Extension(const QString& path);
};
