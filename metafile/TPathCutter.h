#pragma once

#include <QPainterPath>
#include <QRectF>

/// Cuts paths that reach far beyond the image down to a window around it before Qt draws them.
/// Qt's anti-aliasing rasterizer walks every edge to its end, wherever it lies, so an edge
/// millions of pixels long takes seconds even when little of it shows. Paths that stay inside
/// the window go to Qt unchanged.
class TPathCutter {
public:
    /// The window is the image with margin pixels around it.
    TPathCutter(const QRectF& image, double margin) : image_(image), margin_(margin) {}

    /// The area that a path fills, its figures flattened and cut to the window. Cutting against
    /// a convex window keeps the winding of every point inside it, so either fill rule gives the
    /// same pixels there.
    QPainterPath Fill(const QPainterPath& path) const;
    /// The lines of a path inside the window widened by the pen, split where they leave it.
    QPainterPath Stroke(const QPainterPath& path, double penWidth) const;
    /// Whether a path's control points reach beyond the window widened by extra pixels.
    bool Reaches(const QPainterPath& path, double extra) const;

private:
    QRectF Window(double extra) const;

    QRectF image_;
    double margin_;
};
