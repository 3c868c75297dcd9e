#pragma once

#include <QColor>
#include <Qt>
#include <cstdint>

/// An EMF+ pen object of a solid colour: its width in its unit, its ends, joins and dashes.
struct TEmfPlusPen {
    /// The unit of the width; the world unit turns and scales with the world transform.
    static constexpr uint32_t WorldUnit = 0;

    QColor Color;
    double Width = 0;
    uint32_t Unit = WorldUnit;
    Qt::PenCapStyle Cap = Qt::FlatCap;
    Qt::PenJoinStyle Join = Qt::MiterJoin;
    double MiterLimit = 10;
    Qt::PenStyle Style = Qt::SolidLine;
};
