#pragma once

#include <QImage>
#include <vector>

#include "metafile/TByteReader.h"

/// Expands the run-length encoded bitmaps of 8 and 4 bits per pixel. Runs that reach past the
/// right edge are cut there and rows past the top end the bitmap, so a damaged encoding never
/// writes outside the image; pixels that the encoding skips keep the first colour of the table.
class TRleDecoder {
public:
    /// Decodes bits into a bottom-up image of width x height pixels with the colour table given.
    static QImage Decode(TByteReader bits, int width, int height, int bitsPerPixel,
                         const std::vector<QRgb>& colors);
};
