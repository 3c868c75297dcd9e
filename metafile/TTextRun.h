#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

/// One text-out record as the players hand it to the canvas, in logical units.
struct TTextRun {
    QPointF Reference;
    QString Text;
    /// The advance of each character; empty when the font's own advances apply.
    std::vector<double> Advances;
    /// A rectangle filled with the background colour before the text is drawn.
    std::optional<QRectF> OpaqueRect;
    /// A rectangle the text is clipped to.
    std::optional<QRectF> ClipRect;
    /// Whether the text turns with the world transform, as EMF text recorded in the advanced
    /// graphics mode does; otherwise it stays upright.
    bool FollowsWorld = false;
};
