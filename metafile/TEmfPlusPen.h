#pragma once

#include <QColor>
#include <Qt>
#include <cstdint>

/// An EMF+ pen object of a solid colour: its width in its unit, its ends, joins and dashes.
struct TEmfPlusPen {
    /// The unit of the width; the world unit turns and scales with the world transform.
    static constexpr uint32_t WorldUnit = 0;

    QColor color;
    double width = 0;
    uint32_t unit = WorldUnit;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
    double miterLimit = 10;
    Qt::PenStyle style = Qt::SolidLine;
};
