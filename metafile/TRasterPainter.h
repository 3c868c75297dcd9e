#pragma once

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <cstdint>

/// Carries out the raster operations of the block-transfer records: fills by the brush and
/// bitmaps stretched into a rectangle, combined with what is drawn by the ternary raster
/// operation codes that have a Qt counterpart (others draw as a plain copy).
class TRasterPainter {
public:
    static constexpr uint32_t RopSrcCopy = 0x00CC0020, RopSrcAnd = 0x008800C6;
    static constexpr uint32_t RopSrcPaint = 0x00EE0086, RopSrcInvert = 0x00660046;
    static constexpr uint32_t RopNotSrcCopy = 0x00330008, RopDstCopy = 0x00AA0029;
    static constexpr uint32_t RopPatCopy = 0x00F00021, RopPatInvert = 0x005A0049;
    static constexpr uint32_t RopDstInvert = 0x00550009, RopBlackness = 0x00000042;
    static constexpr uint32_t RopWhiteness = 0x00FF0062;

    /// The binary raster operations with which pens and brushes mix with what is drawn.
    static constexpr uint32_t MixCopyPen = 13, MixNop = 11;

    /// The composition mode that carries out a binary raster operation; false for the one that
    /// leaves everything as it is. Operations Windows does not know draw as a plain copy.
    static bool MixMode(uint32_t mix, QPainter::CompositionMode& mode);
    /// Fills an area in image pixels by an operation that uses the brush but no source.
    static void Fill(QPainter& painter, const QPainterPath& area, const QBrush& brush,
                     uint32_t rop);
    /// Draws the part source of a bitmap into the logical rectangle dest, which toImage maps onto
    /// the image, with an opacity from 0 to 1. A bitmap drawn smaller is always smoothed, one
    /// drawn larger only when smoothEnlarged is set; otherwise its pixels are repeated.
    static void Draw(QPainter& painter, const QTransform& toImage, const QRectF& dest,
                     const QImage& bitmap, const QRectF& source, uint32_t rop, double opacity,
                     bool smoothEnlarged);
};
