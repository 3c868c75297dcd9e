#pragma once

#include <QRectF>
#include <cstdint>

#include "metafile/TByteReader.h"
#include "metafile/TMetafileCanvas.h"

/// Plays the WMF records that draw: lines and shapes, text and bitmaps.
class TWmfDrawing {
public:
    explicit TWmfDrawing(TMetafileCanvas& canvas) : canvas_(canvas) {}

    /// Plays a record when it is one of these and ignores it otherwise; p reads its parameters
    /// and sizeWords is the record's whole size in 16-bit words.
    void Play(uint16_t function, uint32_t sizeWords, TByteReader& p);

private:
    bool PlayShape(uint16_t function, TByteReader& p);
    bool PlayBitmap(uint16_t function, uint32_t sizeWords, TByteReader& p);
    void PlayTextOut(TByteReader& p);
    void PlayExtTextOut(TByteReader& p);
    void PlayStretchDib(const QRectF& dest, const QRectF& source, uint32_t rop, uint32_t usage,
                        TByteReader& p);

    TMetafileCanvas& canvas_;
};
