#pragma once

#include <QPainterPath>
#include <QPointF>
#include <cstdint>
#include <unordered_set>

/// The edges that a fill shares with the fill drawn just before it. Writers draw gradients as
/// bands or rings of solid colour that meet along common edges, and strips that abut along
/// them; anti-aliased, each covers part of the pixels along such an edge and lets what lies
/// beneath show through between them as a faint seam. A fill is drawn over the edges it shares
/// with the one before, two pixels wide, which covers the pixels along them whole, so that the
/// two meet without one; the later fill reaches a pixel into the earlier, as aliased drawing
/// gives it the pixels along their edge.
class TSharedEdges {
public:
    /// The most edges a fill may have for its edges to be looked at; fills of more are no bands.
    static constexpr size_t MaxEdges = 4096;

    /// Remembers the edges of path, in image pixels, and returns the path of those among them
    /// that the last path remembered also has, as lines; empty when there are none.
    QPainterPath Next(const QPainterPath& path);
    /// Forgets the last path, so that the next one shares nothing: something else was drawn in
    /// between.
    void Break() { edges_.clear(); }

private:
    struct TEdge {
        int64_t X0, Y0, X1, Y1;
        bool operator==(const TEdge&) const = default;
    };
    struct THash {
        size_t operator()(const TEdge& e) const;
    };
    /// An edge the same whichever way it runs, its ends on a grid finer than any seam.
    static TEdge Key(QPointF a, QPointF b);

    std::unordered_set<TEdge, THash> edges_;
};
