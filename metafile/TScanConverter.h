#pragma once

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRegion>
#include <cstdint>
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

    /// What filling figures costs a rasterizer, as TPaintBudget charges it: the rows all their
    /// edges cross within the image; the sum of the squares of the rows each edge that is not
    /// upright crosses, which is what Qt's rasterizer spends on long slanted edges; and the
    /// pixels the fill covers by its rule, from the spans of rows a few pixels apart and, for
    /// what lies between them, the width of the edges that no such row crosses. A negative
    /// count of pixels stands for the whole bounding rectangle, which is what figures whose edges
    /// cross very many rows get.
    struct TEdgeRows {
        double Rows = 0;
        double Squares = 0;
        double Covered = -1;
    };
    /// Measures the figures filled by rule within the image from (0, 0) to size, without
    /// building a converter, in time that grows with their edges and a quarter of their rows.
    static TEdgeRows EdgeRows(const QList<QPolygonF>& figures, Qt::FillRule rule, QSize size);

private:
    struct TEdge {
        double X0, Y0, X1, Y1;
        int Direction;
        /// How far x moves for a step of one in y.
        double Slope;
        double XAt(double y) const { return X0 + Slope * (y - Y0); }
    };
    /// The edges that reach into rows from top to bottom, those already passed taken out.
    void UpdateActive(std::vector<size_t>& active, size_t& next, double top, double bottom) const;
    /// The rows of coverage being gathered: each pixel's change from its left neighbour, a bit
    /// for each pixel that has one, and the columns those lie in.
    struct TBand {
        std::vector<float> Deltas;
        std::vector<uint64_t> Touched;
        size_t Words = 0;
        int MinColumn = 0;
        int MaxColumn = -1;
    };
    void Accumulate(TBand& band, int row, const TEdge& edge, double top, double bottom) const;
    /// The coverage a row of the band ends with, and the row's coverage written out up to right.
    double RowSum(const TBand& band, int row) const;
    void RowCoverage(TBand& band, int row, uchar* out, int right) const;
    double Alpha(double winding) const;
    uchar AlphaByte(double winding) const;
    /// Orders the active edges, and their crossings xs of the line at centre, from left to right.
    void SortByCrossing(std::vector<size_t>& active, std::vector<double>& xs, double centre) const;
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
