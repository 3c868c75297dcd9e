#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <cstdint>
#include <vector>

#include "metafile/TClipPath.h"
#include "metafile/TDeviceContext.h"
#include "metafile/TGdiObject.h"
#include "metafile/TPaintSurface.h"
#include "metafile/TPathBracket.h"
#include "metafile/TTextRun.h"

/// What both players draw with: a painter on the image, the current drawing state with its
/// stack of saved states, and the path that EMF path brackets collect. Every coordinate handed to
/// it is in logical units; it maps them through the world transform, the window and viewport and
/// the fixed mapping of the reference device onto the image.
class TMetafileCanvas {
public:
    enum class ArcKind { Arc, Chord, Pie, ArcTo };
    using ClipMode = TClipPath::Mode;

    /// Draws onto image, which the canvas does not own; referenceToImage maps the reference
    /// device onto the image.
    TMetafileCanvas(QImage& image, const QTransform& referenceToImage);

    TDeviceContext& Dc() { return dc_; }
    /// The mapping of logical units onto image pixels.
    QTransform ToImage() const;

    void Save();
    /// Goes back to a saved state: a negative number counts back from the latest, a positive one
    /// counts from the first. A state that does not exist leaves everything as it is.
    void Restore(int which);
    /// Makes a pen, brush or font the current one; other objects change nothing.
    void Select(const TGdiObject& object);

    void MoveTo(QPointF point);
    void LineTo(QPointF point);
    void Rectangle(const QRectF& box);
    void RoundRect(const QRectF& box, QSizeF corner);
    void Ellipse(const QRectF& box);
    void Arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void Polygon(const QPolygonF& points);
    void PolyPolygon(const std::vector<QPolygonF>& polygons);
    void Polyline(const QPolygonF& points);
    /// Polyline and Bézier curves that start at the current position and move it to their end.
    void PolylineTo(const QPolygonF& points);
    void PolyBezier(const QPolygonF& points);
    void PolyBezierTo(const QPolygonF& points);
    /// Lines and curves from the current position, each point typed as TPolyDraw says.
    void PolyDraw(const QPolygonF& points, const std::vector<uint8_t>& types);
    void SetPixel(QPointF point, const QColor& color);
    void Text(const TTextRun& run);
    /// Fills a rectangle by a raster operation that uses the brush but no source bitmap.
    void PatternBlt(const QRectF& box, uint32_t rop);
    /// Draws the part source of a bitmap into the logical rectangle dest, by a raster operation
    /// or, for alpha blends, with an opacity from 0 to 1.
    void Bitmap(const QRectF& dest, const QImage& bitmap, const QRectF& source, uint32_t rop,
                double opacity = 1);

    /// Charges the decoding of a bitmap of the given pixels; throws EInvalidGraphic once the
    /// budget is spent.
    void ChargeDecode(double pixels) { surface_.Budget().ChargeDecode(pixels); }
    /// The budget's units that drawing has cost so far.
    double Work() { return surface_.Budget().Spent(); }
    /// Whether drawing records draw; a file whose plain records only stand in for its EMF+
    /// records turns drawing off for them, while they still change the drawing state.
    void SetOutput(bool drawn) { surface_.SetOutput(drawn); }
    /// Fills a path given in reference-device units, with no clipping, as EMF+ records do.
    void FillReference(const QPainterPath& referencePath, const QBrush& brush);
    /// Strokes a path given in reference-device units with a pen whose width is in those units.
    void StrokeReference(const QPainterPath& referencePath, const QPen& pen);

    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();
    void SelectClipPath(ClipMode mode);

    void IntersectClipRect(const QRectF& box);
    void ExcludeClipRect(const QRectF& box);
    /// Combines a region given in reference-device units with the clipping region; with
    /// Copy and no region the clipping is removed.
    void CombineClip(const std::vector<QRectF>& deviceRects, bool hasRegion, ClipMode mode);
    void OffsetClip(QPointF offset);

private:
    /// Whether the mapping onto the image is finite, so that anything can be drawn through it.
    bool Drawable() const;
    /// Fills and strokes a path in image pixels as the drawing state says.
    void Paint(const QPainterPath& imagePath, bool fill, bool stroke);
    void PaintOrCollect(const QPainterPath& logicalPath, bool fill, bool stroke);
    void Combine(const QPainterPath& imagePath, ClipMode mode);
    /// Draws, or adds to the open figure of the path bracket, a path that starts at the current
    /// position, and moves the position to end.
    void DrawOn(const QPainterPath& logicalPath, QPointF end);
    /// Fills and strokes the path of a closed bracket as asked.
    void UsePath(bool fill, bool stroke);
    QPainterPath ArcPath(ArcKind kind, const QRectF& box, QPointF start, QPointF end) const;
    QPainterPath ImageBox(const QRectF& logicalBox) const;

    QTransform referenceToImage_;
    TPaintSurface surface_;
    TDeviceContext dc_;
    std::vector<TDeviceContext> saved_;
    TPathBracket bracket_;
};
