#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include "tests/metafile/TRecordBytes.h"

/// Whether a pixel is close to a colour; anti-aliasing leaves edges in between, so the tests look
/// well inside shapes and allow a small difference.
bool Near(const QImage& image, int x, int y, const QColor& color);
/// How many pixels inside a rectangle are darker than mid-grey.
int DarkPixels(const QImage& image, const QRect& area);
/// A bottom-up 24-bit DIB of 2 x 2 pixels: red and white on top, blue and green below.
TRecordBytes FourColourDib();
