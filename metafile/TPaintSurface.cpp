#include "metafile/TPaintSurface.h"

#include <QLineF>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

#include "metafile/TClipBands.h"
#include "metafile/TGdiStyle.h"
#include "metafile/TRasterPainter.h"
#include "metafile/TShapePainter.h"
#include "metafile/TTextPainter.h"

namespace {

// How far beyond the image paths may reach before they are cut, in pixels: far enough that
// cutting never shows along the image's edges.
constexpr double CutMargin = 64;

}  // namespace

TPaintSurface::TPaintSurface(QImage& image)
    : image_(image),
      painter_(&image),
      budget_(QRectF(image.rect())),
      cutter_(QRectF(image.rect()), CutMargin) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

QBrush TPaintSurface::BrushOf(const TDeviceContext& dc) {
    // A monochrome pattern is coloured anew whenever the colours change; files that fill many
    // shapes with one brush reuse the brush made for the first.
    const TBrushKey key{dc.Brush.Bitmap.cacheKey(), dc.Brush.Style,
                        dc.Brush.Color.rgb(),       dc.Brush.Hatch,
                        dc.TextColor.rgb(),         dc.BackgroundColor.rgb()};
    if (!brushKey_ || !(*brushKey_ == key)) {
        brush_ = TGdiStyle::Brush(dc.Brush, dc.TextColor, dc.BackgroundColor);
        brushKey_ = key;
    }
    return brush_;
}

void TPaintSurface::Clipped(const TDeviceContext& dc, const QRectF& bounds,
                            const std::function<void()>& draw) {
    if (!dc.Clip) {
        if (clipDirty_) {
            painter_.setClipping(false);
            clipDirty_ = false;
        }
        draw();
        return;
    }
    const QRectF inside = bounds.intersected(QRectF(image_.rect()));
    budget_.ChargeClipped(*dc.Clip, inside.height());
    if (TClipBands::Whole(*dc.Clip)) {
        if (clipDirty_) {
            TClipBands::Apply(painter_, *dc.Clip);
            clipDirty_ = false;
        }
        draw();
        return;
    }
    if (bandsVersion_ != dc.ClipVersion) {
        bands_ = TClipBands::Split(*dc.Clip);
        bandsVersion_ = dc.ClipVersion;
    }
    clipDirty_ = true;
    for (const QRegion& band : bands_) {
        const QRect rows = band.boundingRect();
        if (rows.bottom() + 1 >= inside.top() && rows.top() <= inside.bottom() + 1) {
            TClipBands::Apply(painter_, band);
            draw();
        }
    }
}

void TPaintSurface::SetClip(TDeviceContext& dc, std::optional<QRegion> clip) {
    dc.Clip = std::move(clip);
    dc.ClipVersion = ++clipVersions_;
    clipDirty_ = true;
}

void TPaintSurface::Paint(const QPainterPath& path, bool fill, bool stroke,
                          const TDeviceContext& dc, const QTransform& toImage) {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (!output_ || !TRasterPainter::MixMode(dc.Mix, mode)) {
        return;
    }
    // Writers mix shapes in to cut others out of them, as in inverting, masking and inverting
    // again; that only leaves no trace where both passes cover the same whole pixels, so mixed
    // shapes are drawn without anti-aliasing, as Windows draws everything.
    painter_.setCompositionMode(mode);
    painter_.setRenderHint(QPainter::Antialiasing, mode == QPainter::CompositionMode_SourceOver);
    PaintMixed(path, fill, stroke, dc, toImage);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setRenderHint(QPainter::Antialiasing);
}

void TPaintSurface::PaintMixed(const QPainterPath& path, bool fill, bool stroke,
                               const TDeviceContext& dc, const QTransform& toImage) {
    painter_.setBackgroundMode(dc.OpaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(dc.BackgroundColor);
    QPainterPath area = path;
    area.setFillRule(dc.FillRule);
    const QBrush brush = fill ? BrushOf(dc) : QBrush();
    const QPen pen = stroke ? TGdiStyle::Pen(dc.Pen, toImage) : QPen(Qt::NoPen);
    // A geometric pen under a transform that stretches one way more than another is a shape of
    // logical units that the transform maps with the line: its outline is made in logical
    // units and filled in the image.
    const bool mapped = pen.style() != Qt::NoPen && dc.Pen.Width > 0 &&
                        !TGdiStyle::KeepsCircles(toImage) && toImage.isInvertible();
    const QPainterPath outline =
        mapped ? MappedOutline(area, pen, dc.Pen.Width, toImage) : QPainterPath();
    // A solid fill without a line that meets the fill before it along common edges is drawn
    // over those edges too (TSharedEdges).
    const bool band = fill && pen.style() == Qt::NoPen && brush.style() == Qt::SolidPattern &&
                      brush.color().alpha() == 255 &&
                      painter_.compositionMode() == QPainter::CompositionMode_SourceOver;
    const QPainterPath seams = band ? sharedEdges_.Next(area) : QPainterPath();
    if (!band) {
        sharedEdges_.Break();
    }
    const double reach = pen.style() == Qt::NoPen ? 0 : pen.widthF() + 1;
    const QRectF bounds = mapped ? area.controlPointRect().united(outline.controlPointRect())
                                 : area.controlPointRect().adjusted(-reach, -reach, reach, reach);
    Clipped(dc, bounds, [&] {
        TShapePainter shapes(painter_, budget_, cutter_, image_.size());
        if (fill) {
            shapes.Fill(area, brush);
        }
        if (!seams.isEmpty()) {
            shapes.Stroke(seams, QPen(brush, 2, Qt::SolidLine, Qt::FlatCap));
        }
        // Windows centres pens on pixel centres while fills cover whole pixels from their
        // edges, so lines move by half a pixel to land on the pixels Windows would light.
        if (mapped) {
            shapes.Fill(outline.translated(0.5, 0.5), pen.brush());
        } else if (pen.style() != Qt::NoPen) {
            shapes.Stroke(area.translated(0.5, 0.5), pen);
        }
    });
}

QPainterPath TPaintSurface::MappedOutline(const QPainterPath& imagePath, const QPen& pen,
                                          double logicalWidth, const QTransform& toImage) {
    // The stroker's work grows with the line's length and segments, which are charged before
    // it runs, as a line is; the outline is charged again as the fill it is.
    double length = 0;
    double segments = 0;
    TPaintBudget::Measure(imagePath, length, segments);
    budget_.ChargeStroke(std::min(length, 1e12), segments, pen.widthF());
    QPainterPathStroker stroker(pen);
    // The pen's dashes are in widths, and so the same in logical units.
    stroker.setWidth(logicalWidth);
    QPainterPath outline = toImage.map(stroker.createStroke(toImage.inverted().map(imagePath)));
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

void TPaintSurface::PatternBlt(const QPainterPath& area, uint32_t rop, const TDeviceContext& dc) {
    if (!output_) {
        return;
    }
    const QBrush brush = BrushOf(dc);
    Clipped(dc, area.controlPointRect(), [&] {
        budget_.ChargeFill(area.controlPointRect(), {}, false);
        TRasterPainter::Fill(painter_, cutter_.Fill(area), brush, rop);
    });
}

void TPaintSurface::Bitmap(const QRectF& dest, const QImage& bitmap, const QRectF& source,
                           uint32_t rop, double opacity, const TDeviceContext& dc,
                           const QTransform& toImage) {
    if (!output_) {
        return;
    }
    QPainterPath area;
    area.addRect(dest);
    area = toImage.map(area);
    Clipped(dc, area.controlPointRect(), [&] {
        budget_.ChargeBitmap(area.controlPointRect());
        // Qt's aliased rasterizer cuts edges to the image itself; only the anti-aliasing one is
        // slow on the edges of a bitmap stretched far beyond it.
        painter_.setRenderHint(QPainter::Antialiasing, !cutter_.Reaches(area, 0));
        TRasterPainter::Draw(painter_, toImage, dest, bitmap, source, rop, opacity,
                             dc.SmoothsBitmaps());
        painter_.setRenderHint(QPainter::Antialiasing);
    });
}

void TPaintSurface::SetPixel(QPointF point, const QColor& color, const TDeviceContext& dc) {
    if (!output_ || !QRectF(image_.rect()).contains(point)) {
        return;
    }
    const QRectF pixel(std::floor(point.x()), std::floor(point.y()), 1, 1);
    Clipped(dc, pixel, [&] {
        budget_.ChargeFill(pixel, {}, false);
        painter_.fillRect(pixel, color);
    });
}

void TPaintSurface::Text(const TTextRun& run, TDeviceContext& dc, const QTransform& toImage,
                         double worldAngle) {
    if (!output_) {
        return;
    }
    // Text is charged as squares of its height, one a character.
    const double side = std::abs(static_cast<double>(dc.Font.Height)) *
                            QLineF(toImage.map(QLineF(0, 0, 0, 1))).length() +
                        12;
    // Each band draws the run from the same position; the position moves on once.
    const TDeviceContext before = dc;
    Clipped(before, QRectF(image_.rect()), [&] {
        budget_.ChargeText(static_cast<double>(run.Text.size()), side);
        dc.Position = before.Position;
        TTextPainter::Draw(painter_, dc, toImage, run, worldAngle, cutter_);
    });
}

void TPaintSurface::FillUnclipped(const QPainterPath& path, const QBrush& brush) {
    painter_.setClipping(false);
    clipDirty_ = true;
    TShapePainter(painter_, budget_, cutter_, image_.size()).Fill(path, brush);
}

void TPaintSurface::StrokeUnclipped(const QPainterPath& path, const QPen& pen) {
    painter_.setClipping(false);
    clipDirty_ = true;
    TShapePainter(painter_, budget_, cutter_, image_.size()).Stroke(path, pen);
}

void TPaintSurface::CombineClip(TDeviceContext& dc, const QPainterPath& path,
                                TClipPath::Mode mode) {
    SetClip(dc, TClipPath::Combine(dc.Clip, cutter_.Fill(path), mode, image_.size(), budget_));
}
