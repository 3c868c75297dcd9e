#pragma once

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "metafile/TClipPath.h"
#include "metafile/TDeviceContext.h"
#include "metafile/TPaintBudget.h"
#include "metafile/TPathCutter.h"
#include "metafile/TSharedEdges.h"
#include "metafile/TTextRun.h"

/// The image that the records of a file draw on: the painter, the budget that every drawing is
/// charged to before it is drawn, and the cutting of paths that reach far beyond the image.
/// Everything it draws is in image pixels, with the pens, brushes, colours, modes and clipping of
/// the drawing state it is handed, which TMetafileCanvas keeps.
class TPaintSurface {
public:
    /// Draws onto image, which the surface does not own.
    explicit TPaintSurface(QImage& image);

    QSize Size() const { return image_.size(); }
    /// Whether drawing draws; with it off, nothing reaches the image and nothing is charged.
    bool Output() const { return output_; }
    void SetOutput(bool drawn) { output_ = drawn; }
    /// Gives a drawing state a clipping region, or none.
    void SetClip(TDeviceContext& dc, std::optional<QRegion> clip);
    /// Tells the surface that the drawing state has gone back to a clipping region it had.
    void ClipChanged() { clipDirty_ = true; }

    /// Fills and strokes a path, mixed with what is drawn by the state's raster operation;
    /// toImage gives the pen's width in pixels.
    void Paint(const QPainterPath& path, bool fill, bool stroke, const TDeviceContext& dc,
               const QTransform& toImage);
    /// Fills an area by a raster operation that uses the brush but no source bitmap.
    void PatternBlt(const QPainterPath& area, uint32_t rop, const TDeviceContext& dc);
    /// Draws the part source of a bitmap into the logical rectangle dest, which toImage maps
    /// onto the image.
    void Bitmap(const QRectF& dest, const QImage& bitmap, const QRectF& source, uint32_t rop,
                double opacity, const TDeviceContext& dc, const QTransform& toImage);
    void SetPixel(QPointF point, const QColor& color, const TDeviceContext& dc);
    /// Draws a text run, which may move the state's current position; worldAngle turns its
    /// baseline as TTextPainter says.
    void Text(const TTextRun& run, TDeviceContext& dc, const QTransform& toImage,
              double worldAngle);
    /// Fills and strokes with no clipping, as EMF+ records draw.
    void FillUnclipped(const QPainterPath& path, const QBrush& brush);
    void StrokeUnclipped(const QPainterPath& path, const QPen& pen);
    /// Combines the area of path into the clipping region of a drawing state.
    void CombineClip(TDeviceContext& dc, const QPainterPath& path, TClipPath::Mode mode);

    /// Throws EInvalidGraphic once the budget is spent.
    TPaintBudget& Budget() { return budget_; }

private:
    /// The brush of a drawing state as Qt's, made again only when it changes.
    QBrush BrushOf(const TDeviceContext& dc);
    /// Calls draw with the painter clipped to the state's region, once, or once for each band of
    /// a region that Qt cannot clip to whole which reaches into bounds; draw charges its own
    /// work each time. The clipping itself is charged too.
    void Clipped(const TDeviceContext& dc, const QRectF& bounds, const std::function<void()>& draw);
    void PaintMixed(const QPainterPath& path, bool fill, bool stroke, const TDeviceContext& dc,
                    const QTransform& toImage);
    /// The outline, in image pixels, of a line that a pen logicalWidth units wide draws along
    /// imagePath, the pen's shape mapped from logical units through toImage.
    QPainterPath MappedOutline(const QPainterPath& imagePath, const QPen& pen, double logicalWidth,
                               const QTransform& toImage);

    QImage& image_;
    QPainter painter_;
    TPaintBudget budget_;
    TPathCutter cutter_;
    TSharedEdges sharedEdges_;
    /// Whether the painter's clipping no longer matches the drawing state's.
    bool clipDirty_ = true;
    bool output_ = true;
    uint64_t clipVersions_ = 0;
    /// The bands of the last region split, and its version.
    std::vector<QRegion> bands_;
    uint64_t bandsVersion_ = 0;
    /// What the last brush made was made of.
    struct TBrushKey {
        qint64 Pattern;
        uint32_t Style;
        QRgb Color;
        uint32_t Hatch;
        QRgb Text;
        QRgb Background;
        bool operator==(const TBrushKey&) const = default;
    };
    std::optional<TBrushKey> brushKey_;
    QBrush brush_;
};
