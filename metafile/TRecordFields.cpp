/*
 * Turns the packed integers of metafile records into Qt colours, points, rectangles and polygons,
 * moving the caller's reader along, so calls must follow the order of the fields in the record.
 */
#include "metafile/TRecordFields.h"

#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"

QColor TRecordFields::Color(TByteReader& reader) {
    const uint8_t red = reader.U8();
    const uint8_t green = reader.U8();
    const uint8_t blue = reader.U8();
    // The fourth byte is passed over so that the next read starts after the colour; the result is
    // opaque.
    reader.Skip(1);
    return QColor(red, green, blue);
}

QRectF TRecordFields::RectL(TByteReader& reader) {
    const double left = reader.I32();
    const double top = reader.I32();
    const double right = reader.I32();
    const double bottom = reader.I32();
    // The corners are not sorted, so a right less than left gives a negative width.
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QPointF TRecordFields::PointL(TByteReader& reader) {
    // Read on its own first, since C++ leaves the evaluation order of arguments open and two reads
    // in one call could swap x and y.
    const double x = reader.I32();
    return QPointF(x, reader.I32());
}

QPointF TRecordFields::PointS(TByteReader& reader) {
    const double x = reader.I16();
    return QPointF(x, reader.I16());
}

QPointF TRecordFields::PointYX(TByteReader& reader) {
    const double y = reader.I16();
    return QPointF(reader.I16(), y);
}

QRectF TRecordFields::BoxS(TByteReader& reader) {
    const double bottom = reader.I16();
    const double right = reader.I16();
    const double top = reader.I16();
    const double left = reader.I16();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF TRecordFields::SizedRectS(TByteReader& reader) {
    const double height = reader.I16();
    const double width = reader.I16();
    const QPointF corner = PointYX(reader);
    return QRectF(corner, QSizeF(width, height));
}

QPolygonF TRecordFields::Points(TByteReader& reader, size_t count, bool shortPoints) {
    // A short point takes 4 bytes and a long one 8, so three long points need 24.
    if (count > TMetafileLimits::MaxPoints || !reader.Holds(count, shortPoints ? 4 : 8)) {
        throw EInvalidGraphic("The metafile holds a damaged polygon");
    }
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (size_t i = 0; i < count; ++i) {
        points << (shortPoints ? PointS(reader) : PointL(reader));
    }
    return points;
}
