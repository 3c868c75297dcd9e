#pragma once

#include <QRgb>
#include <cstdint>
#include <span>

#include "metafile/TByteReader.h"
#include "metafile/TDibDecoder.h"
#include "metafile/TMetafileCanvas.h"

/// Plays the EMF records that draw: lines, curves and shapes, text and bitmaps.
class TEmfDrawing {
public:
    explicit TEmfDrawing(TMetafileCanvas& canvas) : canvas_(canvas) {}

    /// Plays a record when it is one of these; record reads the record from its start and
    /// stands just after its type and size.
    bool Play(uint32_t type, TByteReader& record);

private:
    bool PlayPoly(uint32_t type, TByteReader& record);
    bool PlayShape(uint32_t type, TByteReader& record);
    void PlayPolyPoly(uint32_t type, TByteReader& record);
    void PlayPolyDraw(TByteReader& record, bool shortPoints);
    void PlayText(TByteReader& record, bool wide);
    /// BitBlt, StretchBlt and AlphaBlend, which share their layout.
    void PlayBitBlt(TByteReader& record, uint32_t type);
    void PlayStretchDiBits(TByteReader& record);
    void PlaySetDiBitsToDevice(TByteReader& record);
    /// Charges the decoding of the bitmap at a location of a record.
    void ChargeDecode(const TByteReader& record, const TDibDecoder::TLocation& where);
    /// The colours of the selected palette, for bitmaps of palette indices.
    std::span<const QRgb> Palette();

    TMetafileCanvas& canvas_;
};
