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

void TPathBracket::Continue(const QPainterPath& path) {
    // Joining a path turns its first move into a line from the end of the path so far, so a new
    // figure is added instead, as a subpath of its own.
    if (figureOpen_) {
        path_.connectPath(path);
    } else {
        path_.addPath(path);
        figureOpen_ = true;
    }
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
