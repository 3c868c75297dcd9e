#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <cstdint>

#include "metafile/TByteReader.h"
#include "metafile/TEmfDrawing.h"
#include "metafile/TEmfObjects.h"
#include "metafile/TEmfPlusPlayer.h"
#include "metafile/TMetafileCanvas.h"

/// Plays the records of an enhanced metafile (EMF) onto a canvas, with the EMF+ records of the
/// kinds TEmfPlusPlayer draws when a file holds no others.
class TEmfPlayer {
public:
    /// Draws an enhanced metafile into an image of the picture's size. Throws EInvalidGraphic
    /// when the bytes are not a metafile it can draw. work, where given, gets the paint
    /// budget's units that drawing cost.
    static QImage Render(const QByteArray& bytes, double* work = nullptr);
    /// The same at the given size in pixels instead of the header's, as for an enhanced
    /// metafile that another picture carries.
    static QImage Render(const QByteArray& bytes, double* work, QSizeF pixels);

private:
    explicit TEmfPlayer(TMetafileCanvas& canvas)
        : canvas_(canvas), objects_(canvas), drawing_(canvas), plus_(canvas) {}

    void Play(TByteReader file);
    void PlayRecord(uint32_t type, TByteReader& record);
    bool PlayState(uint32_t type, TByteReader& record);
    bool PlayMapping(uint32_t type, TByteReader& record);
    bool PlayClipAndPath(uint32_t type, TByteReader& record);
    void PlayClipRegion(TByteReader& record);
    void ModifyWorld(const QTransform& xform, uint32_t mode);

    TMetafileCanvas& canvas_;
    TEmfObjects objects_;
    TEmfDrawing drawing_;
    TEmfPlusPlayer plus_;
    /// Whether the file's EMF+ records are drawn, and its plain records only where they say.
    bool drawsPlus_ = false;
};
