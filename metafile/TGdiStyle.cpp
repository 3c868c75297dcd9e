#include "metafile/TGdiStyle.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

#include "metafile/TMetafileLimits.h"

namespace {

// The length, in pen widths, of the dash that draws a dot.
constexpr double DotLength = 1.0 / 64;

Qt::PenStyle PenStyle(uint32_t style) {
    switch (style & TGdiPen::StyleMask) {
        case TGdiPen::Dash:
            return Qt::DashLine;
        case TGdiPen::Dot:
            return Qt::DotLine;
        case TGdiPen::DashDot:
            return Qt::DashDotLine;
        case TGdiPen::DashDotDot:
            return Qt::DashDotDotLine;
        case TGdiPen::Null:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

Qt::BrushStyle HatchStyle(uint32_t hatch) {
    switch (hatch) {
        case TGdiBrush::HatchHorizontal:
            return Qt::HorPattern;
        case TGdiBrush::HatchVertical:
            return Qt::VerPattern;
        case TGdiBrush::HatchFDiagonal:
            return Qt::FDiagPattern;
        case TGdiBrush::HatchBDiagonal:
            return Qt::BDiagPattern;
        case TGdiBrush::HatchCross:
            return Qt::CrossPattern;
        default:
            return Qt::DiagCrossPattern;
    }
}

Qt::PenCapStyle CapStyle(uint32_t style) {
    switch (style & TGdiPen::EndCapMask) {
        case TGdiPen::EndCapSquare:
            return Qt::SquareCap;
        case TGdiPen::EndCapFlat:
            return Qt::FlatCap;
        default:
            return Qt::RoundCap;
    }
}

Qt::PenJoinStyle JoinStyle(uint32_t style) {
    switch (style & TGdiPen::JoinMask) {
        case TGdiPen::JoinBevel:
            return Qt::BevelJoin;
        case TGdiPen::JoinMiter:
            return Qt::MiterJoin;
        default:
            return Qt::RoundJoin;
    }
}

}  // namespace

QPen TGdiStyle::Pen(const TGdiPen& gdiPen, const QTransform& toImage) {
    const Qt::PenStyle style = PenStyle(gdiPen.Style);
    if (style == Qt::NoPen) {
        return QPen(Qt::NoPen);
    }
    const bool cosmetic = gdiPen.Width <= 0;
    // A pen wider than this covers any image the players make from anywhere near it; wider
    // ones only make Qt's stroker work for nothing.
    const double maxWidth = 4.0 * TMetafileLimits::MaxImageSide;
    const double pixelsPerUnit = cosmetic ? 1 : toImage.map(QLineF(0, 0, 1, 0)).length();
    const double width = cosmetic ? 1 : std::clamp(gdiPen.Width * pixelsPerUnit, 1.0, maxWidth);
    QPen pen(QBrush(gdiPen.Color), width, style);
    // Cosmetic pens draw plain pixel lines; geometric ones have the ends and joins they ask for.
    pen.setCapStyle(cosmetic ? Qt::FlatCap : CapStyle(gdiPen.Style));
    pen.setJoinStyle(cosmetic ? Qt::MiterJoin : JoinStyle(gdiPen.Style));
    QList<qreal> dashes = DashPattern(gdiPen, pixelsPerUnit, width);
    if (!dashes.isEmpty()) {
        // A dash of no length is a dot of the pen's ends, which Qt draws only for a dash of some
        // length: the smallest one it keeps stands in, taken from the gap after it.
        if (pen.capStyle() != Qt::FlatCap) {
            for (qsizetype i = 0; i + 1 < dashes.size(); i += 2) {
                if (dashes[i] == 0 && dashes[i + 1] > DotLength) {
                    dashes[i] = DotLength;
                    dashes[i + 1] -= DotLength;
                }
            }
        }
        pen.setDashPattern(dashes);
    }
    return pen;
}

bool TGdiStyle::KeepsCircles(const QTransform& toImage) {
    const QPointF x(toImage.m11(), toImage.m12());
    const QPointF y(toImage.m21(), toImage.m22());
    const double xLength = std::hypot(x.x(), x.y());
    const double yLength = std::hypot(y.x(), y.y());
    // Within a thousandth, which no pen shows.
    const double tolerance = 1e-3 * std::max(xLength, yLength);
    return std::abs(xLength - yLength) <= tolerance &&
           std::abs(QPointF::dotProduct(x, y)) <= tolerance * std::max(xLength, yLength);
}

QList<qreal> TGdiStyle::DashPattern(const TGdiPen& pen, double pixelsPerUnit, double width) {
    if ((pen.Style & TGdiPen::StyleMask) != TGdiPen::UserStyle) {
        return {};
    }
    // Qt measures dashes in pen widths. A pattern of an odd count of lengths turns over when it
    // runs out, its first length then being a gap, so it is drawn as the count taken twice.
    QList<qreal> pattern;
    double total = 0;
    for (size_t pass = 0; pass < (pen.Dashes.size() % 2 == 1 ? 2 : 1); ++pass) {
        for (const double length : pen.Dashes) {
            const double pixels = std::clamp(length * pixelsPerUnit, 0.0, MaxDash) / width;
            pattern << pixels;
            total += pixels;
        }
    }
    return total > 0 ? pattern : QList<qreal>();
}

QBrush TGdiStyle::Brush(const TGdiBrush& brush, const QColor& text, const QColor& background) {
    if (brush.Monochrome && !brush.Bitmap.isNull()) {
        QImage pattern = brush.Bitmap;
        pattern.setColorTable({text.rgb(), background.rgb()});
        return QBrush(pattern);
    }
    switch (brush.Style) {
        case TGdiBrush::Null:
            return QBrush(Qt::NoBrush);
        case TGdiBrush::Hatched:
            return QBrush(brush.Color, HatchStyle(brush.Hatch));
        case TGdiBrush::Pattern:
        case TGdiBrush::DibPattern:
        case TGdiBrush::DibPatternPt:
            return brush.Bitmap.isNull() ? QBrush(brush.Color) : QBrush(brush.Bitmap);
        default:
            return QBrush(brush.Color);
    }
}
