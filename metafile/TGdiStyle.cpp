#include "metafile/TGdiStyle.h"

#include <QLineF>
#include <algorithm>

#include "metafile/TMetafileLimits.h"

namespace {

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

Qt::PenCapStyle CapStyle(uint32_t style) {
    switch (style & TGdiPen::kEndCapMask) {
        case TGdiPen::kEndCapSquare:
            return Qt::SquareCap;
        case TGdiPen::kEndCapFlat:
            return Qt::FlatCap;
        default:
            return Qt::RoundCap;
    }
}

Qt::PenJoinStyle JoinStyle(uint32_t style) {
    switch (style & TGdiPen::kJoinMask) {
        case TGdiPen::kJoinBevel:
            return Qt::BevelJoin;
        case TGdiPen::kJoinMiter:
            return Qt::MiterJoin;
        default:
            return Qt::RoundJoin;
    }
}

}  // namespace

QPen TGdiStyle::Pen(const TGdiPen& gdiPen, const QTransform& toImage) {
    const Qt::PenStyle style = PenStyle(gdiPen.style);
    if (style == Qt::NoPen) {
        return QPen(Qt::NoPen);
    }
    const bool cosmetic = gdiPen.width <= 0;
    // A pen wider than this covers any image the players make from anywhere near it; wider
    // ones only make Qt's stroker work for nothing.
    const double maxWidth = 4.0 * TMetafileLimits::kMaxImageSide;
    const double pixelsPerUnit = cosmetic ? 1 : toImage.map(QLineF(0, 0, 1, 0)).length();
    const double width = cosmetic ? 1 : std::clamp(gdiPen.width * pixelsPerUnit, 1.0, maxWidth);
    QPen pen(QBrush(gdiPen.color), width, style);
    // Cosmetic pens draw plain pixel lines; geometric ones have the ends and joins they ask for.
    pen.setCapStyle(cosmetic ? Qt::FlatCap : CapStyle(gdiPen.style));
    pen.setJoinStyle(cosmetic ? Qt::MiterJoin : JoinStyle(gdiPen.style));
    const QList<qreal> dashes = DashPattern(gdiPen, pixelsPerUnit, width);
    if (!dashes.isEmpty()) {
        pen.setDashPattern(dashes);
    }
    return pen;
}

QList<qreal> TGdiStyle::DashPattern(const TGdiPen& pen, double pixelsPerUnit, double width) {
    if ((pen.style & TGdiPen::kStyleMask) != TGdiPen::kUserStyle) {
        return {};
    }
    // Qt measures dashes in pen widths. A pattern of an odd count of lengths turns over when it
    // runs out, its first length then being a gap, so it is drawn as the count taken twice.
    QList<qreal> pattern;
    double total = 0;
    for (size_t pass = 0; pass < (pen.dashes.size() % 2 == 1 ? 2 : 1); ++pass) {
        for (const double length : pen.dashes) {
            const double pixels = std::clamp(length * pixelsPerUnit, 0.0, MaxDash) / width;
            pattern << pixels;
            total += pixels;
        }
    }
    return total > 0 ? pattern : QList<qreal>();
}

QBrush TGdiStyle::Brush(const TGdiBrush& brush, const QColor& text, const QColor& background) {
    if (brush.monochrome && !brush.pattern.isNull()) {
        QImage pattern = brush.pattern;
        pattern.setColorTable({text.rgb(), background.rgb()});
        return QBrush(pattern);
    }
    switch (brush.style) {
        case TGdiBrush::kNull:
            return QBrush(Qt::NoBrush);
        case TGdiBrush::kHatched:
            return QBrush(brush.color, HatchStyle(brush.hatch));
        case TGdiBrush::kPattern:
        case TGdiBrush::kDibPattern:
        case TGdiBrush::kDibPatternPt:
            return brush.pattern.isNull() ? QBrush(brush.color) : QBrush(brush.pattern);
        default:
            return QBrush(brush.color);
    }
}
