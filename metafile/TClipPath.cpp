#include "metafile/TClipPath.h"

QPainterPath TClipPath::Combine(const std::optional<QPainterPath>& current,
                                const QPainterPath& path, Mode mode, const QRectF& image) {
    QPainterPath whole;
    whole.addRect(image);
    const QPainterPath cut = path.intersected(whole);
    const QPainterPath base = current ? current->intersected(whole) : whole;
    switch (mode) {
        case Mode::kAnd:
            return base.intersected(cut);
        case Mode::kOr:
            return base.united(cut);
        case Mode::kXor:
            return base.subtracted(cut).united(cut.subtracted(base));
        case Mode::kDiff:
            return base.subtracted(cut);
        default:
            return cut;
    }
}
