#pragma once

#include <QPainterPath>
#include <QRegion>
#include <QSize>
#include <optional>

#include "metafile/TPaintBudget.h"

/// Combines clipping areas the way the region modes of both formats do. Clipping regions are
/// sets of whole pixels, as on Windows: a path clips to the pixels whose centres it covers.
class TClipPath {
public:
    enum class Mode { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

    /// The region that combining the area of path, in image pixels and by its fill rule, into
    /// current gives; no current region stands for the whole image of the given size. The work
    /// of making the region is charged to budget, which throws EInvalidGraphic once spent.
    static QRegion Combine(const std::optional<QRegion>& current, const QPainterPath& path,
                           Mode mode, QSize image, TPaintBudget& budget);
};
