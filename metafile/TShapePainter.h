#pragma once

#include <QBrush>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QSize>

#include "metafile/TPaintBudget.h"
#include "metafile/TPathCutter.h"

/// Fills and strokes paths in image pixels, charging each to the budget by what it costs before
/// drawing it. Qt draws what it draws quickly; a fill whose edges cross many rows, which costs
/// Qt's rasterizer the square of those rows, goes to the scan converter instead, and so does the
/// outline of a wide line of that kind. The painter's composition mode, clipping and
/// anti-aliasing apply to both.
class TShapePainter {
public:
    /// The rows crossed by a fill's edges beyond which the scan converter draws it.
    static constexpr double ConverterEdgeRows = 16'384;
    /// The rows of each band of a fill drawn through clipping regions.
    static constexpr int RegionBandRows = 64;

    /// Draws with painter into an image of the given size; paths that reach far beyond it are
    /// cut by cutter first.
    TShapePainter(QPainter& painter, TPaintBudget& budget, const TPathCutter& cutter, QSize size)
        : painter_(painter), budget_(budget), cutter_(cutter), size_(size) {}

    /// Fills a path by its fill rule. Throws EInvalidGraphic once the budget is spent.
    void Fill(const QPainterPath& path, const QBrush& brush);
    /// Strokes a path. Throws EInvalidGraphic once the budget is spent.
    void Stroke(const QPainterPath& path, const QPen& pen);

private:
    void FillConverted(const QList<QPolygonF>& figures, Qt::FillRule rule, const QBrush& brush);

    QPainter& painter_;
    TPaintBudget& budget_;
    const TPathCutter& cutter_;
    QSize size_;
};
