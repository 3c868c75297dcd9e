#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

#include "tests/metafile/TRecordBytes.h"

/// Whether a pixel is close to a colour; anti-aliasing leaves edges in between, so the tests look
/// well inside shapes and allow a small difference.
bool Near(const QImage& image, int x, int y, const QColor& color);
/// How many pixels inside a rectangle are darker than mid-grey.
int DarkPixels(const QImage& image, const QRect& area);
/// The parameters of a WMF CreateFontIndirect record: a LogFont of the given height, character
/// set, face and weight.
TRecordBytes WmfFontRecord(int16_t height, uint8_t charset, const char* face, int16_t weight = 400);
/// The parameters of an EMF ExtCreateFontIndirectW record for object index.
TRecordBytes EmfFontRecord(uint32_t index, int height, uint8_t charset, const char* face,
                           int weight = 400);
/// The parameters of an EMF ExtTextOutW record drawing text at (x, y) in the compatible graphics
/// mode, without rectangles or advances.
TRecordBytes EmfTextW(int x, int y, const QString& text);
/// A bottom-up 24-bit DIB of 2 x 2 pixels: red and white on top, blue and green below.
TRecordBytes FourColourDib();
