#include "metafile/TDeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {

// The size of one logical unit in inches for each mapping mode with fixed units.
double InchesPerUnit(int mapMode) {
    switch (mapMode) {
        case TDeviceContext::MapLoMetric:
            return 0.1 / 25.4;
        case TDeviceContext::MapHiMetric:
            return 0.01 / 25.4;
        case TDeviceContext::MapLoEnglish:
            return 0.01;
        case TDeviceContext::MapHiEnglish:
            return 0.001;
        case TDeviceContext::MapTwips:
            return 1.0 / 1440;
        default:
            return 0;
    }
}

}  // namespace

void TDeviceContext::SetMapMode(int mode) {
    if (mode >= MapText && mode <= MapAnisotropic) {
        MapMode = mode;
    }
}

QTransform TDeviceContext::PageTransform() const {
    double sx = 1;
    double sy = 1;
    if (MapMode == MapIsotropic || MapMode == MapAnisotropic) {
        sx = ViewportExt.x() / WindowExt.x();
        sy = ViewportExt.y() / WindowExt.y();
        if (MapMode == MapIsotropic) {
            // The isotropic mode keeps one unit the same length on both axes, the shorter one, so
            // that the window fits inside the viewport; the directions stay as given.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
    } else if (MapMode != MapText) {
        // The fixed-unit modes measure y upwards.
        sx = InchesPerUnit(MapMode) * UnitsPerInch;
        sy = -sx;
    }
    return QTransform(sx, 0, 0, sy, ViewportOrg.x() - WindowOrg.x() * sx,
                      ViewportOrg.y() - WindowOrg.y() * sy);
}

void TDeviceContext::SetExtent(Extent which, QPointF value) {
    if (value.x() != 0 && value.y() != 0) {
        (which == Extent::Window ? WindowExt : ViewportExt) = value;
    }
}

void TDeviceContext::ScaleExtent(Extent which, QPointF num, QPointF denom) {
    if (num.x() != 0 && num.y() != 0 && denom.x() != 0 && denom.y() != 0) {
        QPointF& extent = which == Extent::Window ? WindowExt : ViewportExt;
        extent = QPointF(extent.x() * num.x() / denom.x(), extent.y() * num.y() / denom.y());
    }
}
