/*
 * Translates raster operation codes into Qt composition modes and draws brush fills and bitmaps
 * with them. MixMode only looks a mode up and leaves setting it to the caller, while Fill and Draw
 * work on the painter directly. Fill leaves the painter in source-over after any operation that
 * reaches its end. Draw keeps its transform, hint, mode and opacity between save and restore, so
 * the painter comes back as it was.
 */
#include "metafile/TRasterPainter.h"

#include <cmath>
#include <iterator>

namespace {

QPainter::CompositionMode BitmapComposition(uint32_t rop) {
    switch (rop) {
        case TRasterPainter::RopSrcAnd:
            return QPainter::RasterOp_SourceAndDestination;
        case TRasterPainter::RopSrcPaint:
            return QPainter::RasterOp_SourceOrDestination;
        case TRasterPainter::RopSrcInvert:
            return QPainter::RasterOp_SourceXorDestination;
        case TRasterPainter::RopNotSrcCopy:
            return QPainter::RasterOp_NotSource;
        // RopSrcCopy lands here too; source-over lets a bitmap's alpha blend.
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

bool TRasterPainter::MixMode(uint32_t mix, QPainter::CompositionMode& mode) {
    // Indexed by the operation less one, from black to white.
    static constexpr QPainter::CompositionMode Modes[] = {
        QPainter::RasterOp_ClearDestination,        QPainter::RasterOp_NotSourceAndNotDestination,
        QPainter::RasterOp_NotSourceAndDestination, QPainter::RasterOp_NotSource,
        QPainter::RasterOp_SourceAndNotDestination, QPainter::RasterOp_NotDestination,
        QPainter::RasterOp_SourceXorDestination,    QPainter::RasterOp_NotSourceOrNotDestination,
        QPainter::RasterOp_SourceAndDestination,    QPainter::RasterOp_NotSourceXorDestination,
        QPainter::CompositionMode_Destination,      QPainter::RasterOp_NotSourceOrDestination,
        QPainter::CompositionMode_SourceOver,       QPainter::RasterOp_SourceOrNotDestination,
        QPainter::RasterOp_SourceOrDestination,     QPainter::RasterOp_SetDestination,
    };
    // mode stays unwritten here; the table's eleventh entry only keeps the later ones in place.
    if (mix == MixNop) {
        return false;
    }
    // Mix 13 reads index 12, source-over; 0 and 17 fall outside the table and get the same mode.
    mode =
        mix >= 1 && mix <= std::size(Modes) ? Modes[mix - 1] : QPainter::CompositionMode_SourceOver;
    return true;
}

void TRasterPainter::Fill(QPainter& painter, const QPainterPath& area, const QBrush& brush,
                          uint32_t rop) {
    switch (rop) {
        case RopDstCopy:
            return;
        case RopBlackness:
            painter.fillPath(area, Qt::black);
            return;
        case RopWhiteness:
            painter.fillPath(area, Qt::white);
            return;
        case RopDstInvert:
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            // This mode ignores the source colour, so white only marks the area to invert.
            painter.fillPath(area, Qt::white);
            break;
        case RopPatInvert:
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillPath(area, brush);
            break;
        default:
            painter.fillPath(area, brush);
            break;
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TRasterPainter::Draw(QPainter& painter, const QTransform& toImage, const QRectF& dest,
                          const QImage& bitmap, const QRectF& source, uint32_t rop, double opacity,
                          bool smoothEnlarged) {
    // Only the part inside the bitmap is drawn, but the scale below still uses the full source: a
    // source 20 wide over a bitmap 10 wide fills just half of the destination.
    const QRectF src = source.intersected(QRectF(bitmap.rect()));
    if (bitmap.isNull() || src.isEmpty() || source.width() <= 0 || source.height() <= 0) {
        return;
    }
    // The source rectangle goes onto the parallelogram that the destination's corners map to,
    // so that mirrored destinations and rotating world transforms show the bitmap as Windows
    // would.
    const QPointF origin = toImage.map(dest.topLeft());
    const QPointF alongX = toImage.map(dest.topRight()) - origin;
    const QPointF alongY = toImage.map(dest.bottomLeft()) - origin;
    // Qt applies the left factor first: unit takes the source to a square from 0 to 1, then onto
    // takes (1, 0) to origin + alongX and (0, 1) to origin + alongY.
    const QTransform unit = QTransform::fromTranslate(-source.x(), -source.y()) *
                            QTransform::fromScale(1 / source.width(), 1 / source.height());
    const QTransform onto(alongX.x(), alongX.y(), alongY.x(), alongY.y(), origin.x(), origin.y());
    painter.save();
    painter.setTransform(unit * onto);
    // Windows stretches bitmaps by repeating pixels unless the stretch mode asks for smoothing;
    // when they shrink, smoothing keeps them from breaking up.
    const double scaleX = std::hypot(alongX.x(), alongX.y()) / source.width();
    const double scaleY = std::hypot(alongY.x(), alongY.y()) / source.height();
    // Scales are image pixels per source pixel, so 100 pixels drawn onto 50 give 0.5. One
    // shrinking side is enough to turn smoothing on.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          smoothEnlarged || scaleX < 1 || scaleY < 1);
    painter.setCompositionMode(BitmapComposition(rop));
    painter.setOpacity(opacity);
    // The target equals the source because the transform does all the stretching.
    painter.drawImage(src, bitmap, src);
    painter.restore();
}
