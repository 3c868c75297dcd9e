#pragma once

#include <string>

// Small metafiles that cost the player far more than their size suggests. The fuzz corpus
// holds them as files, and `make_hostile_pictures` rebuilds those files from here. Each picture
// is 4096 x 4096 pixels, the largest image the player draws.

/// An enhanced metafile, or a Windows metafile when `wmf` is set, that fills one polygon of
/// `points` points zig-zagging between the top and the bottom of the picture: every edge
/// crosses every row.
std::string ZigZagPolygon(int points, bool wmf);

/// An enhanced metafile that clips to the path of a self-crossing star of `points` points over
/// the whole picture and then fills a rectangle through it.
std::string StarClipThenRectangle(int points);

/// An enhanced metafile of `records` text records, each of eight letters in a font `height`
/// pixels high turned by 45 degrees.
std::string RotatedText(int records, int height);

/// An enhanced metafile that fills its whole picture with one rectangle: what any picture of this
/// size costs at the least, the floor that the benchmarks measure the others against.
std::string FilledPicture();

/// An enhanced metafile of one polyline of `points` points, each a long way across the picture
/// from the one before.
std::string LongPolyline(int points);
