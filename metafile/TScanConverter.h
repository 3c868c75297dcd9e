#pragma once

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRegion>
#include <functional>
#include <utility>
#include <vector>

/// Turns filled figures into pixels in time that grows with the rows their edges cross and the
/// width of what they cover: as anti-aliased coverage for drawing, or as the region of the pixels
/// whose centres lie inside for clipping.
///
/// Qt's own rasterizer keeps a small pool of cells and walks every edge again for each band of
/// rows that fits in it, so a figure whose edges cross many rows costs it the square of its edge
/// rows: a zig-zag of a hundred points across a large picture takes twenty seconds. The players
/// hand such figures to this converter instead, which walks each edge once.
class TScanConverter {
public:
    /// The figures, closed, in image pixels, filled by rule within the rectangle of the image
    /// from (0, 0) to size.
    TScanConverter(const QList<QPolygonF>& figures, Qt::FillRule rule, QSize size);

    /// The number of rows the edges cross together: the work both conversions do for the edges.
    double EdgeRows() const { return edgeRows_; }

    /// Calls band with the coverage of each band of rows the figures touch: an 8-bit alpha image
    /// whose top left pixel is the image pixel at corner.
    void Coverage(const std::function<void(QPoint corner, const QImage& alpha)>& band) const;
    /// The pixels whose centres the figures cover, by the fill rule.
    QRegion Region() const;
    /// The same in bands of bandRows rows each, top band first: Qt's clipping fails on regions
    /// of very many rectangles, which bands keep small.
    void Regions(int bandRows, const std::function<void(const QRegion& region)>& band) const;

    /// The number of rows that the edges of figures cross within height rows, without building
    /// a converter.
    static double EdgeRows(const QList<QPolygonF>& figures, int height);

private:
    struct TEdge {
        double x0, y0, x1, y1;
        int direction;
        double XAt(double y) const { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
    };
    /// The edges that reach into rows from top to bottom, those already passed taken out.
    void UpdateActive(std::vector<size_t>& active, size_t& next, double top, double bottom) const;
    void Accumulate(std::vector<float>& rows, int row, const TEdge& edge, double top, double bottom,
                    int& minColumn, int& maxColumn) const;
    double Alpha(double winding) const;
    /// Calls band with the rectangles of the region in each band of bandRows rows.
    void Rects(int bandRows, const std::function<void(std::vector<QRect>& rects)>& band) const;
    /// The spans of a row's pixels inside, from the crossings of its centre line, left first.
    void RowSpans(const std::vector<std::pair<double, int>>& crossings, int width,
                  std::vector<std::pair<int, int>>& spans) const;

    std::vector<TEdge> edges_;
    Qt::FillRule rule_;
    QSize size_;
    double edgeRows_ = 0;
};
