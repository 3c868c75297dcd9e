#pragma once

#include <QByteArray>
#include <QImage>

/// Decodes JPEG pictures with libjpeg's own API. A damaged file, or one that declares more
/// pixels than `MaxPixels`, fails with EInvalidGraphic; libjpeg's errors never end the process.
class TJpegDecoder {
public:
    /// The largest picture that is decoded: 64 million pixels, which is 256 MiB as RGB32.
    static constexpr long long MaxPixels = 64LL * 1024 * 1024;

    /// Decodes the bytes of a JPEG file into an opaque RGB32 image.
    static QImage Decode(const QByteArray& bytes);
};
