#include "metafile/TPathCutter.h"

#include <QLineF>
#include <QPolygonF>
#include <array>
#include <functional>

namespace {

// One pass of Sutherland and Hodgman's algorithm: the polygon cut by the half-plane where
// inside() holds, with crossing() giving the point where an edge crosses its border.
QPolygonF CutByEdge(const QPolygonF& polygon, const std::function<bool(QPointF)>& inside,
                    const std::function<QPointF(QPointF, QPointF)>& crossing) {
    QPolygonF result;
    if (polygon.isEmpty()) {
        return result;
    }
    QPointF previous = polygon.back();
    for (QPointF current : polygon) {
        const bool currentIn = inside(current);
        if (currentIn != inside(previous)) {
            result << crossing(previous, current);
        }
        if (currentIn) {
            result << current;
        }
        previous = current;
    }
    return result;
}

// The point of the segment from a to b at the given x, or at the given y.
QPointF AtX(QPointF a, QPointF b, double x) {
    return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
}

QPointF AtY(QPointF a, QPointF b, double y) {
    return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
}

QPolygonF CutPolygon(const QPolygonF& polygon, const QRectF& w) {
    QPolygonF p = CutByEdge(
        polygon, [&](QPointF q) { return q.x() >= w.left(); },
        [&](QPointF a, QPointF b) { return AtX(a, b, w.left()); });
    p = CutByEdge(
        p, [&](QPointF q) { return q.x() <= w.right(); },
        [&](QPointF a, QPointF b) { return AtX(a, b, w.right()); });
    p = CutByEdge(
        p, [&](QPointF q) { return q.y() >= w.top(); },
        [&](QPointF a, QPointF b) { return AtY(a, b, w.top()); });
    return CutByEdge(
        p, [&](QPointF q) { return q.y() <= w.bottom(); },
        [&](QPointF a, QPointF b) { return AtY(a, b, w.bottom()); });
}

// Liang and Barsky's cut of the segment from a to b by the window; false when none of it is
// inside.
bool CutSegment(QPointF& a, QPointF& b, const QRectF& w) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const std::array<double, 4> p = {-dx, dx, -dy, dy};
    const std::array<double, 4> q = {a.x() - w.left(), w.right() - a.x(), a.y() - w.top(),
                                     w.bottom() - a.y()};
    double from = 0;
    double to = 1;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            from = std::max(from, t);
        } else {
            to = std::min(to, t);
        }
        if (from > to) {
            return false;
        }
    }
    const QPointF start = a;
    a = QPointF(start.x() + from * dx, start.y() + from * dy);
    b = QPointF(start.x() + to * dx, start.y() + to * dy);
    return true;
}

// The figures of a path as polygons. Qt flattens curves to half a pixel; flattening them at
// eight times the size keeps the cut curves within a sixteenth of a pixel of the real ones.
QList<QPolygonF> Figures(const QPainterPath& path) {
    constexpr double Fineness = 8;
    QList<QPolygonF> figures = path.toSubpathPolygons(QTransform::fromScale(Fineness, Fineness));
    const QTransform back = QTransform::fromScale(1 / Fineness, 1 / Fineness);
    for (QPolygonF& figure : figures) {
        figure = back.map(figure);
    }
    return figures;
}

}  // namespace

QRectF TPathCutter::Window(double extra) const {
    const double m = margin_ + extra;
    return image_.adjusted(-m, -m, m, m);
}

bool TPathCutter::Reaches(const QPainterPath& path, double extra) const {
    return !Window(extra).contains(path.controlPointRect());
}

QPainterPath TPathCutter::Fill(const QPainterPath& path) const {
    if (!Reaches(path, 0)) {
        return path;
    }
    QPainterPath result;
    result.setFillRule(path.fillRule());
    for (const QPolygonF& figure : Figures(path)) {
        const QPolygonF cut = CutPolygon(figure, Window(0));
        if (cut.size() >= 3) {
            result.addPolygon(cut);
            result.closeSubpath();
        }
    }
    return result;
}

QPainterPath TPathCutter::Stroke(const QPainterPath& path, double penWidth) const {
    if (!Reaches(path, penWidth)) {
        return path;
    }
    const QRectF window = Window(penWidth);
    QPainterPath result;
    for (const QPolygonF& line : Figures(path)) {
        bool joined = false;
        for (qsizetype i = 1; i < line.size(); ++i) {
            QPointF a = line[i - 1];
            QPointF b = line[i];
            if (!CutSegment(a, b, window)) {
                joined = false;
                continue;
            }
            if (!joined || a != line[i - 1]) {
                result.moveTo(a);
            }
            result.lineTo(b);
            joined = b == line[i];
        }
    }
    return result;
}
