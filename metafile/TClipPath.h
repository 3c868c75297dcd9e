#pragma once

#include <QPainterPath>
#include <QRectF>
#include <optional>

/// Combines clipping areas the way the region modes of both formats do, in image pixels.
class TClipPath {
public:
    enum class Mode { kAnd = 1, kOr = 2, kXor = 3, kDiff = 4, kCopy = 5 };

    /// The clipping area that combining path into current gives; no current area stands for the
    /// whole image. Both are cut to the image first, so that the boolean operations work on
    /// coordinates of the image's size whatever the file gave.
    static QPainterPath Combine(const std::optional<QPainterPath>& current,
                                const QPainterPath& path, Mode mode, const QRectF& image);
};
