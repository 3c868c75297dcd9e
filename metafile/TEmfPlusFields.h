#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <cstddef>

#include "metafile/TByteReader.h"
#include "metafile/TEmfPlusPen.h"

/// Reads the structures of EMF+ records. Each throws EInvalidGraphic when the data is shorter
/// than what it reads, or holds more than the players' bounds.
class TEmfPlusFields {
public:
    /// An ARGB colour.
    static QColor Color(TByteReader& data);
    /// count points of 16-bit integers or 32-bit floating-point numbers.
    static QPolygonF Points(TByteReader& data, size_t count, bool compressed);
    /// A rectangle as its corner and size.
    static QRectF Rect(TByteReader& data, bool compressed);
    /// The figures of a path object, from its point count on.
    static QPainterPath Path(TByteReader& data);
    /// A pen object, from its flags on; false when it has options or a brush other than a solid
    /// colour, which the players do not draw.
    static bool Pen(TByteReader& data, TEmfPlusPen& pen);
};
