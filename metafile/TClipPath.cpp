/*
 * Turns a path into whole pixels with the scan converter and merges them with the current clip,
 * charging the budget as it goes and refusing a region of too many rectangles.
 */
#include "metafile/TClipPath.h"

#include "metafile/TMetafileLimits.h"
#include "metafile/TScanConverter.h"
#include "platform/EInvalidGraphic.h"

QRegion TClipPath::Combine(const std::optional<QRegion>& current, const QPainterPath& path,
                           Mode mode, QSize image, TPaintBudget& budget) {
    const QList<QPolygonF> figures = path.toSubpathPolygons();
    const TScanConverter converter(figures, path.fillRule(), image);
    // The edge rows are charged before Region() walks them, so a spent budget stops the work
    // first; the rectangles can be charged only once they exist.
    budget.ChargeClip(converter.EdgeRows(), 0);
    const QRegion cut = converter.Region();
    budget.ChargeClip(0, cut.rectCount());
    if (cut.rectCount() > TMetafileLimits::MaxClipRects) {
        throw EInvalidGraphic("The metafile clips to a region too complex to be shown");
    }
    const QRegion whole(QRect(QPoint(0, 0), image));
    const QRegion base = current ? *current : whole;
    QRegion result;
    switch (mode) {
        case Mode::And:
            result = base & cut;
            break;
        case Mode::Or:
            result = base | cut;
            break;
        case Mode::Xor:
            result = base ^ cut;
            break;
        case Mode::Diff:
            result = base - cut;
            break;
        default:
            result = cut;
            break;
    }
    // Two regions that are each within the limit can cross into far more rectangles, so the result
    // is checked as well.
    if (result.rectCount() > TMetafileLimits::MaxClipRects) {
        throw EInvalidGraphic("The metafile clips to a region too complex to be shown");
    }
    return result;
}
