#include "metafile/TMetafileCanvas.h"

#include <QLineF>
#include <cmath>

#include "metafile/TMetafileLimits.h"
#include "metafile/TTextPainter.h"
#include "platform/Exception.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kRopNotSrcCopy = 0x00330008;
constexpr uint32_t kRopDstCopy = 0x00AA0029;

Qt::PenStyle PenStyle(uint32_t style) {
    switch (style & TGdiPen::kStyleMask) {
        case TGdiPen::kDash:
            return Qt::DashLine;
        case TGdiPen::kDot:
            return Qt::DotLine;
        case TGdiPen::kDashDot:
            return Qt::DashDotLine;
        case TGdiPen::kDashDotDot:
            return Qt::DashDotDotLine;
        case TGdiPen::kNull:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

Qt::BrushStyle HatchStyle(uint32_t hatch) {
    switch (hatch) {
        case TGdiBrush::kHatchHorizontal:
            return Qt::HorPattern;
        case TGdiBrush::kHatchVertical:
            return Qt::VerPattern;
        case TGdiBrush::kHatchFDiagonal:
            return Qt::FDiagPattern;
        case TGdiBrush::kHatchBDiagonal:
            return Qt::BDiagPattern;
        case TGdiBrush::kHatchCross:
            return Qt::CrossPattern;
        default:
            return Qt::DiagCrossPattern;
    }
}

QPainter::CompositionMode BitmapComposition(uint32_t rop) {
    switch (rop) {
        case TMetafileCanvas::kRopSrcAnd:
            return QPainter::RasterOp_SourceAndDestination;
        case TMetafileCanvas::kRopSrcPaint:
            return QPainter::RasterOp_SourceOrDestination;
        case TMetafileCanvas::kRopSrcInvert:
            return QPainter::RasterOp_SourceXorDestination;
        case kRopNotSrcCopy:
            return QPainter::RasterOp_NotSource;
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

// The angle Qt's arcs use for the point of the ellipse that lies on the ray from its centre to
// the given point, in degrees.
double EllipseAngle(const QRectF& box, QPointF point) {
    const QPointF d = point - box.center();
    return std::atan2(-d.y() / (box.height() / 2), d.x() / (box.width() / 2)) * 180 / kPi;
}

}  // namespace

TMetafileCanvas::TMetafileCanvas(QImage& image, const QTransform& referenceToImage)
    : image_(image), painter_(&image), referenceToImage_(referenceToImage) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

QTransform TMetafileCanvas::ToImage() const {
    return dc_.world * dc_.PageTransform() * referenceToImage_;
}

void TMetafileCanvas::Save() {
    if (saved_.size() >= TMetafileLimits::kMaxSavedStates) {
        throw EInvalidGraphic("The metafile saves too many drawing states");
    }
    saved_.push_back(dc_);
}

void TMetafileCanvas::Restore(int which) {
    const long long count = static_cast<long long>(saved_.size());
    const long long index = which < 0 ? count + which : static_cast<long long>(which) - 1;
    if (which == 0 || index < 0 || index >= count) {
        return;
    }
    dc_ = saved_[static_cast<size_t>(index)];
    saved_.resize(static_cast<size_t>(index));
    clipDirty_ = true;
}

void TMetafileCanvas::Select(const TGdiObject& object) {
    if (const auto* pen = std::get_if<TGdiPen>(&object)) {
        dc_.pen = *pen;
    } else if (const auto* brush = std::get_if<TGdiBrush>(&object)) {
        dc_.brush = *brush;
    } else if (const auto* font = std::get_if<TGdiFont>(&object)) {
        dc_.font = *font;
    }
}

QPen TMetafileCanvas::MakePen() const {
    const Qt::PenStyle style = PenStyle(dc_.pen.style);
    if (style == Qt::NoPen) {
        return QPen(Qt::NoPen);
    }
    const bool cosmetic = dc_.pen.width <= 0;
    const double width =
        cosmetic ? 1
                 : std::max(1.0, QLineF(ToImage().map(QLineF(0, 0, dc_.pen.width, 0))).length());
    QPen pen(QBrush(dc_.pen.color), width, style);
    if (cosmetic) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }
    const uint32_t cap = dc_.pen.style & TGdiPen::kEndCapMask;
    pen.setCapStyle(cap == TGdiPen::kEndCapSquare ? Qt::SquareCap
                    : cap == TGdiPen::kEndCapFlat ? Qt::FlatCap
                                                  : Qt::RoundCap);
    const uint32_t join = dc_.pen.style & TGdiPen::kJoinMask;
    pen.setJoinStyle(join == TGdiPen::kJoinBevel   ? Qt::BevelJoin
                     : join == TGdiPen::kJoinMiter ? Qt::MiterJoin
                                                   : Qt::RoundJoin);
    return pen;
}

QBrush TMetafileCanvas::MakeBrush() const {
    switch (dc_.brush.style) {
        case TGdiBrush::kNull:
            return QBrush(Qt::NoBrush);
        case TGdiBrush::kHatched:
            return QBrush(dc_.brush.color, HatchStyle(dc_.brush.hatch));
        case TGdiBrush::kPattern:
        case TGdiBrush::kDibPattern:
        case TGdiBrush::kDibPatternPt:
            if (!dc_.brush.pattern.isNull()) {
                return QBrush(dc_.brush.pattern);
            }
            return QBrush(dc_.brush.color);
        default:
            return QBrush(dc_.brush.color);
    }
}

QPainterPath TMetafileCanvas::ImageRect() const {
    QPainterPath path;
    path.addRect(QRectF(image_.rect()));
    return path;
}

void TMetafileCanvas::ApplyClip() {
    if (!clipDirty_) {
        return;
    }
    if (dc_.clip) {
        painter_.setClipPath(*dc_.clip);
    } else {
        painter_.setClipping(false);
    }
    clipDirty_ = false;
}

void TMetafileCanvas::Paint(const QPainterPath& imagePath, bool fill, bool stroke) {
    ApplyClip();
    painter_.setBackgroundMode(dc_.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(dc_.backgroundColor);
    QPainterPath path = imagePath;
    path.setFillRule(dc_.fillRule);
    if (fill) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(MakeBrush());
        painter_.drawPath(path);
    }
    if (stroke) {
        // Windows centres pens on pixel centres while fills cover whole pixels from their
        // edges, so lines move by half a pixel to land on the pixels Windows would light.
        painter_.setPen(MakePen());
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(path.translated(0.5, 0.5));
    }
}

void TMetafileCanvas::PaintOrCollect(const QPainterPath& logicalPath, bool fill, bool stroke) {
    const QPainterPath imagePath = ToImage().map(logicalPath);
    if (inPath_) {
        path_.addPath(imagePath);
        figureOpen_ = false;
        return;
    }
    Paint(imagePath, fill, stroke);
}

void TMetafileCanvas::ContinueFigure() {
    if (!figureOpen_) {
        path_.moveTo(ToImage().map(dc_.position));
        figureOpen_ = true;
    }
}

void TMetafileCanvas::MoveTo(QPointF point) {
    dc_.position = point;
    figureOpen_ = false;
}

void TMetafileCanvas::LineTo(QPointF point) {
    PolylineTo(QPolygonF({point}));
}

void TMetafileCanvas::PolylineTo(const QPolygonF& points) {
    if (points.isEmpty()) {
        return;
    }
    if (inPath_) {
        ContinueFigure();
        const QTransform toImage = ToImage();
        for (QPointF point : points) {
            path_.lineTo(toImage.map(point));
        }
    } else {
        QPainterPath path(dc_.position);
        for (QPointF point : points) {
            path.lineTo(point);
        }
        Paint(ToImage().map(path), false, true);
    }
    dc_.position = points.back();
}

void TMetafileCanvas::Polyline(const QPolygonF& points) {
    if (points.size() < 2) {
        return;
    }
    QPainterPath path;
    path.addPolygon(points);
    PaintOrCollect(path, false, true);
}

void TMetafileCanvas::Polygon(const QPolygonF& points) {
    if (points.size() < 2) {
        return;
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    PaintOrCollect(path, true, true);
}

void TMetafileCanvas::PolyPolygon(const std::vector<QPolygonF>& polygons) {
    QPainterPath path;
    for (const QPolygonF& polygon : polygons) {
        if (polygon.size() >= 2) {
            path.addPolygon(polygon);
            path.closeSubpath();
        }
    }
    PaintOrCollect(path, true, true);
}

void TMetafileCanvas::PolyBezier(const QPolygonF& points) {
    if (points.size() < 4) {
        return;
    }
    QPainterPath path(points[0]);
    for (qsizetype i = 1; i + 2 < points.size(); i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
    PaintOrCollect(path, false, true);
}

void TMetafileCanvas::PolyBezierTo(const QPolygonF& points) {
    if (points.size() < 3) {
        return;
    }
    const QTransform toImage = ToImage();
    QPainterPath path(dc_.position);
    qsizetype i = 0;
    for (; i + 2 < points.size(); i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
    if (inPath_) {
        ContinueFigure();
        path_.connectPath(toImage.map(path));
    } else {
        Paint(toImage.map(path), false, true);
    }
    dc_.position = points[i - 1];
}

void TMetafileCanvas::Rectangle(const QRectF& box) {
    QPainterPath path;
    path.addRect(box.normalized());
    PaintOrCollect(path, true, true);
}

void TMetafileCanvas::RoundRect(const QRectF& box, QSizeF corner) {
    const QRectF r = box.normalized();
    const double rx = std::min(std::abs(corner.width()) / 2, r.width() / 2);
    const double ry = std::min(std::abs(corner.height()) / 2, r.height() / 2);
    QPainterPath path;
    path.addRoundedRect(r, rx, ry);
    PaintOrCollect(path, true, true);
}

void TMetafileCanvas::Ellipse(const QRectF& box) {
    QPainterPath path;
    path.addEllipse(box.normalized());
    PaintOrCollect(path, true, true);
}

QPainterPath TMetafileCanvas::ArcPath(ArcKind kind, const QRectF& box, QPointF start,
                                      QPointF end) const {
    const QRectF r = box.normalized();
    QPainterPath path;
    if (r.width() <= 0 || r.height() <= 0) {
        return path;
    }
    const double from = EllipseAngle(r, start);
    const double to = EllipseAngle(r, end);
    // Windows draws arcs counterclockwise as seen on the device unless told otherwise; a mapping
    // that mirrors the logical space turns the direction over.
    bool counterclockwise = !dc_.clockwiseArcs;
    if (ToImage().determinant() < 0) {
        counterclockwise = !counterclockwise;
    }
    double sweep = std::fmod(counterclockwise ? to - from : from - to, 360.0);
    if (sweep <= 1e-9) {
        sweep += 360;
    }
    if (!counterclockwise) {
        sweep = -sweep;
    }
    if (kind == ArcKind::kPie) {
        path.moveTo(r.center());
    } else {
        path.arcMoveTo(r, from);
    }
    path.arcTo(r, from, sweep);
    if (kind == ArcKind::kPie || kind == ArcKind::kChord) {
        path.closeSubpath();
    }
    return path;
}

void TMetafileCanvas::Arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end) {
    const QPainterPath arc = ArcPath(kind, box, start, end);
    if (kind != ArcKind::kArcTo) {
        PaintOrCollect(arc, kind != ArcKind::kArc, true);
        return;
    }
    if (arc.isEmpty()) {
        return;
    }
    const QTransform toImage = ToImage();
    if (inPath_) {
        ContinueFigure();
        path_.connectPath(toImage.map(arc));
    } else {
        QPainterPath path(dc_.position);
        path.connectPath(arc);
        Paint(toImage.map(path), false, true);
    }
    dc_.position = arc.currentPosition();
}

void TMetafileCanvas::SetPixel(QPointF point, const QColor& color) {
    if (inPath_) {
        return;
    }
    ApplyClip();
    const QPointF p = ToImage().map(point);
    if (QRectF(image_.rect()).contains(p)) {
        painter_.fillRect(QRectF(std::floor(p.x()), std::floor(p.y()), 1, 1), color);
    }
}

void TMetafileCanvas::Text(const TTextRun& run) {
    if (inPath_) {
        return;
    }
    ApplyClip();
    TTextPainter::Draw(painter_, dc_, ToImage(), run);
}

QPainterPath TMetafileCanvas::ImageBox(const QRectF& logicalBox) const {
    QPainterPath path;
    path.addRect(logicalBox.normalized());
    return ToImage().map(path);
}

void TMetafileCanvas::PatternBlt(const QRectF& box, uint32_t rop) {
    if (inPath_ || rop == kRopDstCopy) {
        return;
    }
    ApplyClip();
    const QPainterPath area = ImageBox(box);
    switch (rop) {
        case kRopBlackness:
            painter_.fillPath(area, Qt::black);
            return;
        case kRopWhiteness:
            painter_.fillPath(area, Qt::white);
            return;
        case kRopDstInvert:
            painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter_.fillPath(area, Qt::white);
            break;
        case kRopPatInvert:
            painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter_.fillPath(area, MakeBrush());
            break;
        default:
            painter_.fillPath(area, MakeBrush());
            break;
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TMetafileCanvas::Bitmap(const QRectF& dest, const QImage& bitmap, const QRectF& source,
                             uint32_t rop) {
    const QRectF src = source.intersected(QRectF(bitmap.rect()));
    if (inPath_ || bitmap.isNull() || src.isEmpty() || source.width() <= 0 ||
        source.height() <= 0) {
        return;
    }
    ApplyClip();
    // The source rectangle goes onto the parallelogram that the destination's corners map to,
    // so that mirrored destinations and rotating world transforms show the bitmap as Windows
    // would.
    const QTransform toImage = ToImage();
    const QPointF origin = toImage.map(dest.topLeft());
    const QPointF alongX = toImage.map(dest.topRight()) - origin;
    const QPointF alongY = toImage.map(dest.bottomLeft()) - origin;
    const QTransform unit = QTransform::fromTranslate(-source.x(), -source.y()) *
                            QTransform::fromScale(1 / source.width(), 1 / source.height());
    const QTransform onto(alongX.x(), alongX.y(), alongY.x(), alongY.y(), origin.x(), origin.y());
    painter_.save();
    painter_.setTransform(unit * onto);
    // Windows stretches bitmaps by repeating pixels; smoothing only helps when they shrink.
    const double scaleX = std::hypot(alongX.x(), alongX.y()) / std::abs(source.width());
    const double scaleY = std::hypot(alongY.x(), alongY.y()) / std::abs(source.height());
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, scaleX < 1 || scaleY < 1);
    painter_.setCompositionMode(BitmapComposition(rop));
    painter_.drawImage(src, bitmap, src);
    painter_.restore();
}

void TMetafileCanvas::BeginPath() {
    inPath_ = true;
    path_ = QPainterPath();
    figureOpen_ = false;
}

void TMetafileCanvas::EndPath() {
    inPath_ = false;
}

void TMetafileCanvas::AbortPath() {
    inPath_ = false;
    path_ = QPainterPath();
}

void TMetafileCanvas::CloseFigure() {
    if (inPath_) {
        path_.closeSubpath();
        figureOpen_ = false;
    }
}

void TMetafileCanvas::FillPath() {
    if (!inPath_) {
        Paint(path_, true, false);
        path_ = QPainterPath();
    }
}

void TMetafileCanvas::StrokePath() {
    if (!inPath_) {
        Paint(path_, false, true);
        path_ = QPainterPath();
    }
}

void TMetafileCanvas::StrokeAndFillPath() {
    if (!inPath_) {
        Paint(path_, true, true);
        path_ = QPainterPath();
    }
}

void TMetafileCanvas::SelectClipPath(ClipMode mode) {
    if (inPath_) {
        return;
    }
    QPainterPath path = path_;
    path.setFillRule(dc_.fillRule);
    Combine(path, mode);
    path_ = QPainterPath();
}

void TMetafileCanvas::Combine(const QPainterPath& imagePath, ClipMode mode) {
    // Clipping paths are cut to the image first, so that the boolean operations below work on
    // coordinates of the image's size whatever the file gave.
    const QPainterPath cut = imagePath.intersected(ImageRect());
    const QPainterPath current = dc_.clip ? *dc_.clip : ImageRect();
    switch (mode) {
        case ClipMode::kAnd:
            dc_.clip = current.intersected(cut);
            break;
        case ClipMode::kOr:
            dc_.clip = current.united(cut);
            break;
        case ClipMode::kXor:
            dc_.clip = current.subtracted(cut).united(cut.subtracted(current));
            break;
        case ClipMode::kDiff:
            dc_.clip = current.subtracted(cut);
            break;
        case ClipMode::kCopy:
            dc_.clip = cut;
            break;
    }
    clipDirty_ = true;
}

void TMetafileCanvas::IntersectClipRect(const QRectF& box) {
    Combine(ImageBox(box), ClipMode::kAnd);
}

void TMetafileCanvas::ExcludeClipRect(const QRectF& box) {
    Combine(ImageBox(box), ClipMode::kDiff);
}

void TMetafileCanvas::CombineClip(const std::vector<QRectF>& deviceRects, bool hasRegion,
                                  ClipMode mode) {
    if (!hasRegion) {
        if (mode == ClipMode::kCopy) {
            dc_.clip.reset();
            clipDirty_ = true;
        }
        return;
    }
    QPainterPath region;
    for (const QRectF& rect : deviceRects) {
        QPainterPath part;
        part.addRect(rect.normalized());
        region.addPath(referenceToImage_.map(part));
    }
    region.setFillRule(Qt::WindingFill);
    Combine(region, mode);
}

void TMetafileCanvas::OffsetClip(QPointF offset) {
    if (!dc_.clip) {
        return;
    }
    const QTransform toImage = ToImage();
    const QPointF shift = toImage.map(offset) - toImage.map(QPointF(0, 0));
    dc_.clip = dc_.clip->translated(shift).intersected(ImageRect());
    clipDirty_ = true;
}
