/*
 * Turns the bytes of EMF+ structures into Qt colours, points, rectangles and paths, and into
 * TEmfPlusPen. The readers take their fields in stored order and move the caller's TByteReader on,
 * so calls have to follow the layout of the record. Rect and Path both build on Points: one reads
 * its corner and size as two points, the other reads its points before their type bytes.
 */
#include "metafile/TEmfPlusFields.h"

#include <cmath>

#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"

namespace {

constexpr uint32_t PathCompressed = 0x4000;
constexpr uint8_t PointLine = 1, PointBezier = 3, PointTypeMask = 0x0F, PointClose = 0x80;

constexpr uint32_t PenStartCap = 0x0002, PenEndCap = 0x0004, PenJoin = 0x0008;
constexpr uint32_t PenMiterLimit = 0x0010, PenLineStyle = 0x0020, PenAlignment = 0x0200;
constexpr uint32_t PenKnownData =
    PenStartCap | PenEndCap | PenJoin | PenMiterLimit | PenLineStyle | PenAlignment;

}  // namespace

QColor TEmfPlusFields::Color(TByteReader& data) {
    return QColor::fromRgba(data.U32());
}

QPolygonF TEmfPlusFields::Points(TByteReader& data, size_t count, bool compressed) {
    // Checked before the reserve below, so that a damaged count cannot ask for a huge buffer. A
    // point takes two 16-bit integers (4 bytes) or two floats (8 bytes).
    if (count > TMetafileLimits::MaxPoints || !data.Holds(count, compressed ? 4 : 8)) {
        throw EInvalidGraphic("The metafile holds damaged EMF+ points");
    }
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (size_t i = 0; i < count; ++i) {
        if (compressed) {
            // x is read in its own statement because C++ does not fix the order in which a call's
            // arguments are evaluated.
            const double x = data.I16();
            points << QPointF(x, data.I16());
        } else {
            const double x = data.F32();
            points << QPointF(x, data.F32());
        }
    }
    return points;
}

QRectF TEmfPlusFields::Rect(TByteReader& data, bool compressed) {
    const QPolygonF corner = Points(data, 2, compressed);
    return QRectF(corner[0], QSizeF(corner[1].x(), corner[1].y()));
}

QPainterPath TEmfPlusFields::Path(TByteReader& data) {
    const size_t count = data.U32();
    const uint32_t flags = data.U32();
    const QPolygonF points = Points(data, count, (flags & PathCompressed) != 0);
    if (!data.Holds(count, 1)) {
        throw EInvalidGraphic("The metafile holds a damaged EMF+ path");
    }
    QPainterPath path;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t pointType = data.U8();
        const QPointF point = points[static_cast<qsizetype>(i)];
        const uint8_t kind = pointType & PointTypeMask;
        // A curve needs two more points; a Bezier point too near the end becomes a line instead.
        // With types 0, 3, 3 and 0x83, the first point moves, i = 1 passes as 3 < 4 and takes the
        // rest as one curve, and the 0x80 bit closes the figure.
        if (kind == PointBezier && i + 2 < count) {
            // A curve takes this point and the next two as its control points and end.
            const uint8_t second = data.U8();
            const uint8_t last = data.U8();
            path.cubicTo(point, points[static_cast<qsizetype>(i + 1)],
                         points[static_cast<qsizetype>(i + 2)]);
            i += 2;
            if ((second | last) & PointClose) {
                path.closeSubpath();
            }
            continue;
        }
        if (kind == PointLine || kind == PointBezier) {
            path.lineTo(point);
        } else {
            path.moveTo(point);
        }
        if (pointType & PointClose) {
            path.closeSubpath();
        }
    }
    return path;
}

bool TEmfPlusFields::Pen(TByteReader& data, TEmfPlusPen& pen) {
    const uint32_t flags = data.U32();
    // A field of an unknown flag has no known length, so the brush behind it could not be found.
    if ((flags & ~PenKnownData) != 0) {
        return false;
    }
    pen.Unit = data.U32();
    pen.Width = std::abs(data.F32());
    if (!std::isfinite(pen.Width)) {
        pen.Width = 0;
    }
    const auto cap = [](int32_t value) {
        return value == 1 ? Qt::SquareCap : value == 2 ? Qt::RoundCap : Qt::FlatCap;
    };
    // Optional fields follow in the order of their flag bits, so each has to be read or skipped in
    // turn. QPen has one cap style, so an end cap replaces the start cap.
    if (flags & PenStartCap) {
        pen.Cap = cap(data.I32());
    }
    if (flags & PenEndCap) {
        pen.Cap = cap(data.I32());
    }
    if (flags & PenJoin) {
        const int32_t join = data.I32();
        pen.Join = join == 1 ? Qt::BevelJoin : join == 2 ? Qt::RoundJoin : Qt::MiterJoin;
    }
    if (flags & PenMiterLimit) {
        pen.MiterLimit = data.F32();
    }
    if (flags & PenLineStyle) {
        const int32_t style = data.I32();
        pen.Style = style == 1   ? Qt::DashLine
                    : style == 2 ? Qt::DotLine
                    : style == 3 ? Qt::DashDotLine
                    : style == 4 ? Qt::DashDotDotLine
                                 : Qt::SolidLine;
    }
    if (flags & PenAlignment) {
        data.Skip(4);
    }
    // The pen's brush, which this player draws when it is a solid colour.
    data.Skip(4);
    if (data.U32() != 0) {
        return false;
    }
    pen.Color = Color(data);
    return true;
}
