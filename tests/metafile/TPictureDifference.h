#pragma once

#include <QImage>

/// How far a picture the player drew is from a reference picture of the same source. The mean
/// difference says how much the two differ on the whole; the tiles of 8 x 8 pixels that differ
/// by more than a tenth on average say where they differ, so that a fault in a small part of the
/// picture shows even when anti-aliasing and fonts make every edge differ a little.
struct TPictureDifference {
    static constexpr int TileSide = 8;
    /// The mean difference of a tile above which it counts as differing, in levels of 0 to 255.
    static constexpr double TileLimit = 24;

    /// The mean difference over all pixels and channels, in levels of 0 to 255.
    double Mean = 0;
    int DifferingTiles = 0;
    int Tiles = 0;

    /// The difference of ours from reference, which is laid on white at the top left of an
    /// image of ours's size: writers round a picture's frame up by a pixel or two.
    static TPictureDifference Of(const QImage& ours, const QImage& reference);
};
