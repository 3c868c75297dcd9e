/*
 * Carries out drawing calls on an image through a current drawing state, which can be saved and
 * restored. Shapes come in logical units and are mapped to image pixels; then they are either
 * painted on the surface or, while a path bracket is open, collected in it. After the bracket
 * ends, its path can be filled, stroked or made part of the clip. Calls that continue from the
 * current position also move it.
 */
#include "metafile/TMetafileCanvas.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "metafile/TArcGeometry.h"
#include "metafile/TMetafileLimits.h"
#include "metafile/TPathBracket.h"
#include "metafile/TPolyDraw.h"
#include "platform/EInvalidGraphic.h"

TMetafileCanvas::TMetafileCanvas(QImage& image, const QTransform& referenceToImage)
    : referenceToImage_(referenceToImage), surface_(image) {}

// Qt applies the left factor first: logical units go through the world transform, then the page,
// then the reference mapping.
QTransform TMetafileCanvas::ToImage() const {
    return dc_.World * dc_.PageTransform() * referenceToImage_;
}

bool TMetafileCanvas::Drawable() const {
    // Extreme extents and world transforms can multiply past the range of doubles; nothing is
    // drawn through such a mapping.
    const QTransform t = ToImage();
    // The determinant is tested too, since it can overflow while the elements are finite: scales
    // of 1e200 both ways multiply to 1e400.
    const double values[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy(), t.determinant()};
    return std::all_of(std::begin(values), std::end(values),
                       [](double v) { return std::isfinite(v); });
}

void TMetafileCanvas::Save() {
    if (saved_.size() >= TMetafileLimits::MaxSavedStates) {
        throw EInvalidGraphic("The metafile saves too many drawing states");
    }
    saved_.push_back(dc_);
}

// A negative number counts back from the latest saved state, a positive one from the first. With
// three saved, -1 gives index 2 and 1 gives index 0; 0 and numbers out of range change nothing.
// The restored state and those saved after it leave the stack.
void TMetafileCanvas::Restore(int which) {
    const long long count = static_cast<long long>(saved_.size());
    const long long index = which < 0 ? count + which : static_cast<long long>(which) - 1;
    if (which == 0 || index < 0 || index >= count) {
        return;
    }
    dc_ = saved_[static_cast<size_t>(index)];
    saved_.resize(static_cast<size_t>(index));
    // The whole state was replaced without going through SetClip, so the surface has to be told
    // that the clip may differ.
    surface_.ClipChanged();
}

// The state takes a copy of the object. Palettes and the empty alternative match no branch and
// change nothing here.
void TMetafileCanvas::Select(const TGdiObject& object) {
    if (const auto* pen = std::get_if<TGdiPen>(&object)) {
        dc_.Pen = *pen;
    } else if (const auto* brush = std::get_if<TGdiBrush>(&object)) {
        dc_.Brush = *brush;
    } else if (const auto* font = std::get_if<TGdiFont>(&object)) {
        dc_.Font = *font;
    }
}

void TMetafileCanvas::PatternBlt(const QRectF& box, uint32_t rop) {
    if (!bracket_.IsOpen() && Drawable()) {
        surface_.PatternBlt(ImageBox(box), rop, dc_);
    }
}

void TMetafileCanvas::Bitmap(const QRectF& dest, const QImage& bitmap, const QRectF& source,
                             uint32_t rop, double opacity) {
    if (!bracket_.IsOpen() && Drawable()) {
        surface_.Bitmap(dest, bitmap, source, rop, opacity, dc_, ToImage());
    }
}

void TMetafileCanvas::Paint(const QPainterPath& imagePath, bool fill, bool stroke) {
    surface_.Paint(imagePath, fill, stroke, dc_, ToImage());
}

// An open bracket gets the figure in image pixels, so later changes of the mapping do not move
// what is already collected. fill and stroke then have no effect; the call that uses the path
// decides them.
void TMetafileCanvas::PaintOrCollect(const QPainterPath& logicalPath, bool fill, bool stroke) {
    if (!Drawable()) {
        return;
    }
    const QPainterPath imagePath = ToImage().map(logicalPath);
    if (bracket_.IsOpen()) {
        bracket_.AddFigures(imagePath);
        return;
    }
    Paint(imagePath, fill, stroke);
}

// Draws or collects a line that goes on from the current position. Callers check Drawable first,
// as nothing here does. The position stays in logical units and moves on even when the line is
// only collected.
void TMetafileCanvas::DrawOn(const QPainterPath& logicalPath, QPointF end) {
    const QTransform toImage = ToImage();
    if (bracket_.IsOpen()) {
        bracket_.Continue(toImage.map(logicalPath));
    } else {
        Paint(toImage.map(logicalPath), false, true);
    }
    dc_.Position = end;
}

void TMetafileCanvas::MoveTo(QPointF point) {
    dc_.Position = point;
    // A line drawn after the move must not be joined to the figure before it.
    bracket_.BreakFigure();
}

void TMetafileCanvas::LineTo(QPointF point) {
    PolylineTo(QPolygonF({point}));
}

void TMetafileCanvas::PolylineTo(const QPolygonF& points) {
    if (!Drawable() || points.isEmpty()) {
        return;
    }
    QPainterPath path(dc_.Position);
    for (QPointF point : points) {
        path.lineTo(point);
    }
    DrawOn(path, points.back());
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

// All the polygons go into one path painted at once, so that one lying inside another can cut a
// hole instead of being painted over it. Those of fewer than two points are skipped.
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
    // The first point is the start and each further three make a curve: 7 points give two curves,
    // and with 8 the last is left over.
    for (qsizetype i = 1; i + 2 < points.size(); i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
    PaintOrCollect(path, false, true);
}

void TMetafileCanvas::PolyBezierTo(const QPolygonF& points) {
    if (!Drawable() || points.size() < 3) {
        return;
    }
    QPainterPath path(dc_.Position);
    qsizetype i = 0;
    for (; i + 2 < points.size(); i += 3) {
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
    // i has stopped after the last whole curve, so i - 1 is its end point: with 7 points i is 6
    // and the end is points[5]. The size check above ensures at least one curve.
    DrawOn(path, points[i - 1]);
}

void TMetafileCanvas::PolyDraw(const QPolygonF& points, const std::vector<uint8_t>& types) {
    if (!Drawable()) {
        return;
    }
    QPointF end;
    // Without a path nothing is drawn and the position stays where it was.
    if (const std::optional<QPainterPath> path =
            TPolyDraw::Build(points, types, dc_.Position, end)) {
        DrawOn(*path, end);
    }
}

void TMetafileCanvas::Rectangle(const QRectF& box) {
    QPainterPath path;
    path.addRect(box.normalized());
    PaintOrCollect(path, true, true);
}

void TMetafileCanvas::RoundRect(const QRectF& box, QSizeF corner) {
    const QRectF r = box.normalized();
    // The corner gives the full width and height of an ellipse, so its halves are the radii. They
    // are held to half the box: a corner 30 wide on a box 20 wide gives 10, not 15.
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

void TMetafileCanvas::Combine(const QPainterPath& imagePath, ClipMode mode) {
    surface_.CombineClip(dc_, imagePath, mode);
}

QPainterPath TMetafileCanvas::ArcPath(ArcKind kind, const QRectF& box, QPointF start,
                                      QPointF end) const {
    // Windows draws arcs counterclockwise as seen on the device unless told otherwise; a mapping
    // that mirrors the logical space turns the direction over.
    const bool mirrored = ToImage().determinant() < 0;
    // Equal flags mean counterclockwise: neither set is the plain case, and with both set the two
    // reversals cancel out.
    const bool counterclockwise = dc_.ClockwiseArcs == mirrored;
    const auto outline = kind == ArcKind::Pie     ? TArcGeometry::Kind::Pie
                         : kind == ArcKind::Chord ? TArcGeometry::Kind::Chord
                                                  : TArcGeometry::Kind::Arc;
    return TArcGeometry::Outline(outline, box, start, end, counterclockwise);
}

void TMetafileCanvas::Arc(ArcKind kind, const QRectF& box, QPointF start, QPointF end) {
    if (!Drawable()) {
        return;
    }
    const QPainterPath arc = ArcPath(kind, box, start, end);
    if (kind != ArcKind::ArcTo) {
        PaintOrCollect(arc, kind != ArcKind::Arc, true);
    } else if (!arc.isEmpty()) {
        // connectPath adds a line from the current position to the start of the arc. An empty arc
        // draws nothing and leaves the position alone.
        QPainterPath path(dc_.Position);
        path.connectPath(arc);
        DrawOn(path, arc.currentPosition());
    }
}

void TMetafileCanvas::SetPixel(QPointF point, const QColor& color) {
    if (!bracket_.IsOpen() && Drawable()) {
        surface_.SetPixel(ToImage().map(point), color, dc_);
    }
}

void TMetafileCanvas::Text(const TTextRun& run) {
    if (bracket_.IsOpen() || !Drawable()) {
        return;
    }
    double worldAngle = 0;
    if (run.FollowsWorld) {
        // How far the world transform turns the baseline, as seen on the image.
        const auto angle = [](const QTransform& t) {
            // Subtracting the mapped origin removes the translation and leaves only the direction.
            const QPointF axis = t.map(QPointF(1, 0)) - t.map(QPointF(0, 0));
            return std::atan2(axis.y(), axis.x()) * 180 / 3.14159265358979323846;
        };
        // Taking off the page's own angle leaves the world's share: a page that mirrors x gives
        // 180 degrees in both terms, so without a world transform the result is 0.
        worldAngle = angle(ToImage()) - angle(dc_.PageTransform() * referenceToImage_);
    }
    surface_.Text(run, dc_, ToImage(), worldAngle);
}

// A path rather than a rectangle, because a world transform that turns or shears makes the box a
// parallelogram.
QPainterPath TMetafileCanvas::ImageBox(const QRectF& logicalBox) const {
    QPainterPath path;
    path.addRect(logicalBox.normalized());
    return ToImage().map(path);
}

// Reference paths skip the world and page transforms, and are drawn at once even while a bracket
// is open.
void TMetafileCanvas::FillReference(const QPainterPath& referencePath, const QBrush& brush) {
    surface_.FillUnclipped(referenceToImage_.map(referencePath), brush);
}

void TMetafileCanvas::StrokeReference(const QPainterPath& referencePath, const QPen& pen) {
    const QPainterPath path = referenceToImage_.map(referencePath);
    QPen imagePen = pen;
    // The width scales by the mapped length of a horizontal unit, and is at least a pixel: 3 units
    // at 0.2 pixels each come to 0.6 and are drawn as 1.
    const double scale = QLineF(referenceToImage_.map(QLineF(0, 0, 1, 0))).length();
    imagePen.setWidthF(std::clamp(pen.widthF() * scale, 1.0, 4.0 * TMetafileLimits::MaxImageSide));
    surface_.StrokeUnclipped(path, imagePen);
}

void TMetafileCanvas::BeginPath() {
    bracket_.Begin();
}

void TMetafileCanvas::EndPath() {
    bracket_.End();
}

void TMetafileCanvas::AbortPath() {
    bracket_.Abort();
}

void TMetafileCanvas::CloseFigure() {
    if (bracket_.IsOpen()) {
        bracket_.CloseFigure();
    }
}

// The taken path is already in image pixels, so it goes to Paint without being mapped again. While
// the bracket is still open the call does nothing.
void TMetafileCanvas::UsePath(bool fill, bool stroke) {
    if (!bracket_.IsOpen()) {
        Paint(bracket_.Take(), fill, stroke);
    }
}

void TMetafileCanvas::FillPath() {
    UsePath(true, false);
}

void TMetafileCanvas::StrokePath() {
    UsePath(false, true);
}

void TMetafileCanvas::StrokeAndFillPath() {
    UsePath(true, true);
}

void TMetafileCanvas::SelectClipPath(ClipMode mode) {
    if (bracket_.IsOpen()) {
        return;
    }
    QPainterPath path = bracket_.Take();
    // The fill rule is the one in force now, not the one at the time the path was collected.
    path.setFillRule(dc_.FillRule);
    Combine(path, mode);
}

void TMetafileCanvas::IntersectClipRect(const QRectF& box) {
    if (Drawable()) {
        Combine(ImageBox(box), ClipMode::And);
    }
}

void TMetafileCanvas::ExcludeClipRect(const QRectF& box) {
    if (Drawable()) {
        Combine(ImageBox(box), ClipMode::Diff);
    }
}

void TMetafileCanvas::CombineClip(const std::vector<QRectF>& deviceRects, bool hasRegion,
                                  ClipMode mode) {
    // Having no region differs from an empty list of rectangles: with Copy it removes the clip
    // altogether, and in other modes it changes nothing.
    if (!hasRegion) {
        if (mode == ClipMode::Copy) {
            surface_.SetClip(dc_, std::nullopt);
        }
        return;
    }
    QPainterPath region;
    // Winding fill makes overlapping rectangles a union, where odd-even fill would leave the
    // overlap out. Normalizing each one keeps them all wound the same way, so that they do not
    // cancel out.
    region.setFillRule(Qt::WindingFill);
    for (const QRectF& rect : deviceRects) {
        QPainterPath part;
        part.addRect(rect.normalized());
        region.addPath(referenceToImage_.map(part));
    }
    Combine(region, mode);
}

void TMetafileCanvas::OffsetClip(QPointF offset) {
    if (!dc_.Clip || !Drawable()) {
        return;
    }
    const QTransform toImage = ToImage();
    // The offset is a distance, not a point, so the translation of the mapping is taken out.
    const QPointF shift = toImage.map(offset) - toImage.map(QPointF(0, 0));
    const QSize size = surface_.Size();
    // A shift of a full image side or more leaves nothing of the image in the clip; testing it
    // first also keeps the rounded values within int.
    if (std::abs(shift.x()) < size.width() && std::abs(shift.y()) < size.height()) {
        surface_.SetClip(dc_, dc_.Clip->translated(qRound(shift.x()), qRound(shift.y())) &
                                  QRect(QPoint(0, 0), size));
    } else {
        // An empty region lets nothing be drawn, whereas no region at all would mean no clip.
        surface_.SetClip(dc_, QRegion());
    }
}
