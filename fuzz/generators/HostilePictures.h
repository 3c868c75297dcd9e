#pragma once

#include <string>

// Small picture files that cost their decoder far more than their size suggests. The fuzz
// corpus holds them as files, and `make_hostile_pictures` rebuilds those files from here, so
// that the corpus can be checked against the code that explains it.

/// A progressive grey JPEG of `width` x `height` pixels with `scans` scans and no coded data at
/// all: each scan is its header alone, so that every scan costs the decoder a pass over all
/// of the picture's blocks while the file stays a few bytes per scan.
std::string ProgressiveJpegWithEmptyScans(int width, int height, int scans);

/// A progressive JPEG of `width` x `height` pixels with three full-resolution colour
/// components and a single empty scan, whose decoder must keep the coefficients of every block
/// of the picture in memory.
std::string ProgressiveColourJpeg(int width, int height);

/// An icon file whose one entry is a PNG of `width` x `height` transparent pixels. The pixels
/// are all zero, so the PNG compresses about a thousand times.
std::string IconHoldingBlankPng(int width, int height);
