#pragma once

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <cstddef>

#include "metafile/TByteReader.h"

/// Reads the structures that records of both formats share.
class TRecordFields {
public:
    /// A ColorRef: red, green, blue and a byte that is ignored.
    static QColor Color(TByteReader& reader);
    /// A RectL: left, top, right and bottom as 32-bit values.
    static QRectF RectL(TByteReader& reader);
    /// A PointL (32-bit x then y) or a PointS (16-bit x then y).
    static QPointF PointL(TByteReader& reader);
    static QPointF PointS(TByteReader& reader);
    /// A WMF point, stored y first.
    static QPointF PointYX(TByteReader& reader);
    /// A WMF rectangle, stored as bottom, right, top and left.
    static QRectF BoxS(TByteReader& reader);
    /// A WMF rectangle stored as height, width, then its corner y first.
    static QRectF SizedRectS(TByteReader& reader);
    /// count points of either kind. Throws EInvalidGraphic when there are more than the cap or
    /// than the reader holds, before anything is allocated.
    static QPolygonF Points(TByteReader& reader, size_t count, bool shortPoints);
};
