#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>

#include "metafile/TByteReader.h"
#include "metafile/TMetafileCanvas.h"
#include "metafile/TObjectTable.h"
#include "metafile/TWmfDrawing.h"

/// Plays the records of a Windows metafile (WMF) onto a canvas.
class TWmfPlayer {
public:
    /// Draws a Windows metafile, with or without the placeable header, into an image of the
    /// picture's size: from the enhanced metafile its comment records carry whole, when they
    /// carry one that draws (TWmfEmbeddedEmf), and from its records otherwise. Throws
    /// EInvalidGraphic when the bytes are not a metafile it can draw. work, where given, gets the
    /// paint budget's units that drawing cost.
    static QImage Render(const QByteArray& bytes, double* work = nullptr);

private:
    explicit TWmfPlayer(TMetafileCanvas& canvas) : canvas_(canvas), drawing_(canvas) {}

    void Play(TByteReader records);
    void PlayRecord(uint16_t function, uint32_t sizeWords, TByteReader& p);
    bool PlayState(uint16_t function, TByteReader& p);
    bool PlayObject(uint16_t function, TByteReader& p);
    bool PlayPalette(uint16_t function, TByteReader& p);
    TGdiBrush DeviceDependentPattern(TByteReader& p);

    TMetafileCanvas& canvas_;
    TObjectTable objects_;
    TWmfDrawing drawing_;
};
