#include "metafile/TPathBracket.h"

void TPathBracket::Begin() {
    open_ = true;
    figureOpen_ = false;
    path_ = QPainterPath();
}

void TPathBracket::Abort() {
    open_ = false;
    path_ = QPainterPath();
}

void TPathBracket::AddFigures(const QPainterPath& figures) {
    path_.addPath(figures);
    figureOpen_ = false;
}

void TPathBracket::Continue(QPointF start, const QPainterPath& path) {
    if (!figureOpen_) {
        path_.moveTo(start);
        figureOpen_ = true;
    }
    path_.connectPath(path);
}

void TPathBracket::CloseFigure() {
    path_.closeSubpath();
    figureOpen_ = false;
}

QPainterPath TPathBracket::Take() {
    QPainterPath path = path_;
    path_ = QPainterPath();
    return path;
}
