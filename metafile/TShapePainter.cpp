#include "metafile/TShapePainter.h"

#include <QPainterPathStroker>

#include "metafile/TClipBands.h"
#include "metafile/TScanConverter.h"

namespace {

// A band of the image coloured by a brush through its coverage, ready to be drawn at corner.
QImage Layer(const QImage& alpha, QPoint corner, const QBrush& brush, const QPainter& painter) {
    QImage layer(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter fill(&layer);
    if (brush.style() == Qt::SolidPattern) {
        layer.fill(brush.color());
    } else {
        layer.fill(Qt::transparent);
        fill.setBackgroundMode(painter.backgroundMode());
        fill.setBackground(painter.background());
        fill.setBrushOrigin(-corner);
        fill.fillRect(layer.rect(), brush);
    }
    fill.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    fill.drawImage(0, 0, alpha);
    return layer;
}

}  // namespace

void TShapePainter::Fill(const QPainterPath& path, const QBrush& brush) {
    const QPainterPath area = cutter_.Fill(path);
    const QList<QPolygonF> figures = area.toSubpathPolygons();
    const TScanConverter::TEdgeRows edges =
        TScanConverter::EdgeRows(figures, area.fillRule(), size_);
    const QRectF bounds = area.controlPointRect();
    // Qt fills what it fills quickly; a fill whose edges would cost Qt's rasterizer more than the
    // scan converter costs goes to the converter, and so does any past the converter's bound.
    const bool converted =
        edges.Rows > ConverterEdgeRows ||
        budget_.FillCost(bounds, edges, false) > budget_.FillCost(bounds, edges, true);
    budget_.ChargeFill(bounds, edges, converted);
    if (!converted) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(brush);
        painter_.drawPath(area);
        return;
    }
    FillConverted(figures, area.fillRule(), brush);
}

void TShapePainter::FillConverted(const QList<QPolygonF>& figures, Qt::FillRule rule,
                                  const QBrush& brush) {
    const TScanConverter converter(figures, rule, size_);
    if (!painter_.testRenderHint(QPainter::Antialiasing)) {
        // Without anti-aliasing, and so for raster operations, exactly the pixels whose centres
        // lie inside are filled, through a clipping region of them for each band of rows.
        converter.Regions(RegionBandRows, [this, &brush](const QRegion& region) {
            painter_.save();
            TClipBands::Apply(painter_, region, Qt::IntersectClip);
            painter_.fillRect(region.boundingRect(), brush);
            painter_.restore();
        });
        return;
    }
    converter.Coverage([this, &brush](QPoint corner, const QImage& alpha) {
        painter_.drawImage(corner, Layer(alpha, corner, brush, painter_));
    });
}

void TShapePainter::Stroke(const QPainterPath& path, const QPen& pen) {
    const QPainterPath line = cutter_.Stroke(path, pen.widthF());
    double length = 0;
    double segments = 0;
    TPaintBudget::Measure(line, length, segments);
    // Qt draws lines one pixel wide by itself, in time that grows with their length; wider ones
    // it fills as their outline, whose edges cross the rows of the line twice.
    if (pen.widthF() <= 1) {
        budget_.ChargeStroke(length, segments, pen.widthF());
        painter_.strokePath(line, pen);
        return;
    }
    TScanConverter::TEdgeRows edges =
        TScanConverter::EdgeRows(line.toSubpathPolygons(), Qt::WindingFill, size_);
    edges.Rows *= 2;
    edges.Squares *= 2;
    if (edges.Rows <= ConverterEdgeRows) {
        const QRectF inside = line.controlPointRect().intersected(QRectF(QPointF(0, 0), size_));
        budget_.ChargeStroke(length, segments, pen.widthF(), edges, inside.height());
        painter_.strokePath(line, pen);
        return;
    }
    budget_.ChargeStroke(length, segments, pen.widthF());
    QPainterPathStroker stroker(pen);
    QPainterPath outline = stroker.createStroke(line);
    outline.setFillRule(Qt::WindingFill);
    Fill(outline, pen.brush());
}
