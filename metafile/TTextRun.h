#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

/// One text-out record as the players hand it to the canvas, in logical units.
struct TTextRun {
    QPointF reference;
    QString text;
    /// The advance of each character; empty when the font's own advances apply.
    std::vector<double> advances;
    /// A rectangle filled with the background colour before the text is drawn.
    std::optional<QRectF> opaqueRect;
    /// A rectangle the text is clipped to.
    std::optional<QRectF> clipRect;
    /// Whether the text turns with the world transform, as EMF text recorded in the advanced
    /// graphics mode does; otherwise it stays upright.
    bool followsWorld = false;
};
