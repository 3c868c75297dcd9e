#include "metafile/TEmfPlusFields.h"

#include <cmath>

#include "metafile/TMetafileLimits.h"
#include "platform/Exception.h"

namespace {

constexpr uint32_t kPathCompressed = 0x4000;
constexpr uint8_t kPointLine = 1, kPointBezier = 3, kPointTypeMask = 0x0F, kPointClose = 0x80;

constexpr uint32_t kPenStartCap = 0x0002, kPenEndCap = 0x0004, kPenJoin = 0x0008;
constexpr uint32_t kPenMiterLimit = 0x0010, kPenLineStyle = 0x0020, kPenAlignment = 0x0200;
constexpr uint32_t kPenKnownData =
    kPenStartCap | kPenEndCap | kPenJoin | kPenMiterLimit | kPenLineStyle | kPenAlignment;

}  // namespace

QColor TEmfPlusFields::Color(TByteReader& data) {
    return QColor::fromRgba(data.U32());
}

QPolygonF TEmfPlusFields::Points(TByteReader& data, size_t count, bool compressed) {
    if (count > TMetafileLimits::kMaxPoints || !data.Holds(count, compressed ? 4 : 8)) {
        throw EInvalidGraphic("The metafile holds damaged EMF+ points");
    }
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (size_t i = 0; i < count; ++i) {
        if (compressed) {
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
    const QPolygonF points = Points(data, count, (flags & kPathCompressed) != 0);
    if (!data.Holds(count, 1)) {
        throw EInvalidGraphic("The metafile holds a damaged EMF+ path");
    }
    QPainterPath path;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t pointType = data.U8();
        const QPointF point = points[static_cast<qsizetype>(i)];
        const uint8_t kind = pointType & kPointTypeMask;
        if (kind == kPointBezier && i + 2 < count) {
            // A curve takes this point and the next two as its control points and end.
            const uint8_t second = data.U8();
            const uint8_t last = data.U8();
            path.cubicTo(point, points[static_cast<qsizetype>(i + 1)],
                         points[static_cast<qsizetype>(i + 2)]);
            i += 2;
            if ((second | last) & kPointClose) {
                path.closeSubpath();
            }
            continue;
        }
        if (kind == kPointLine || kind == kPointBezier) {
            path.lineTo(point);
        } else {
            path.moveTo(point);
        }
        if (pointType & kPointClose) {
            path.closeSubpath();
        }
    }
    return path;
}

bool TEmfPlusFields::Pen(TByteReader& data, TEmfPlusPen& pen) {
    const uint32_t flags = data.U32();
    if ((flags & ~kPenKnownData) != 0) {
        return false;
    }
    pen.unit = data.U32();
    pen.width = std::abs(data.F32());
    if (!std::isfinite(pen.width)) {
        pen.width = 0;
    }
    const auto cap = [](int32_t value) {
        return value == 1 ? Qt::SquareCap : value == 2 ? Qt::RoundCap : Qt::FlatCap;
    };
    if (flags & kPenStartCap) {
        pen.cap = cap(data.I32());
    }
    if (flags & kPenEndCap) {
        pen.cap = cap(data.I32());
    }
    if (flags & kPenJoin) {
        const int32_t join = data.I32();
        pen.join = join == 1 ? Qt::BevelJoin : join == 2 ? Qt::RoundJoin : Qt::MiterJoin;
    }
    if (flags & kPenMiterLimit) {
        pen.miterLimit = data.F32();
    }
    if (flags & kPenLineStyle) {
        const int32_t style = data.I32();
        pen.style = style == 1   ? Qt::DashLine
                    : style == 2 ? Qt::DotLine
                    : style == 3 ? Qt::DashDotLine
                    : style == 4 ? Qt::DashDotDotLine
                                 : Qt::SolidLine;
    }
    if (flags & kPenAlignment) {
        data.Skip(4);
    }
    // The pen's brush, which this player draws when it is a solid colour.
    data.Skip(4);
    if (data.U32() != 0) {
        return false;
    }
    pen.color = Color(data);
    return true;
}
