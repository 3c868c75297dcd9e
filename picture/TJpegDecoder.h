#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>

/// Decodes JPEG pictures with libjpeg's own API, straight into the image that is shown, reading
/// the file as it goes. A damaged file fails with EInvalidGraphic, and so does one that would
/// cost more than these limits allow, before it costs it; libjpeg's errors never end the
/// process.
class TJpegDecoder {
public:
    /// The largest picture that is decoded: 64 million pixels, which is 256 MiB as RGB32.
    static constexpr long long MaxPixels = 64LL * 1024 * 1024;

    /// The most memory libjpeg may take beside the picture. Only pictures in several scans
    /// need much: all their coefficients, 128 bytes for every 8x8 block of every component,
    /// so this admits a progressive colour picture of 40 million pixels.
    static constexpr long MaxWorkingBytes = 128L * 1024 * 1024;

    /// The most blocks that the scans of one picture may pass over together. Each scan of a
    /// picture in several scans is a pass over the blocks it covers, whether it holds data or
    /// not. The usual scans of a progressive picture pass over each block about five times;
    /// this allows eight passes over the most blocks whose coefficients `MaxWorkingBytes`
    /// holds, and more for smaller pictures.
    static constexpr long long MaxScanBlocks = 8 * (MaxWorkingBytes / 128);

    /// Decodes the JPEG file that `device` reads from its present position into an opaque RGB32
    /// image.
    static QImage Decode(QIODevice& device);

    /// Decodes the bytes of a JPEG file.
    static QImage Decode(const QByteArray& bytes);
};
