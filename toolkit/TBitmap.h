#pragma once

#include <QImage>

#include "toolkit/TCanvas.h"
#include "toolkit/TColor.h"

/// A picture in memory with its own canvas: 32-bit RGB pixels, white where nothing was drawn.
/// Its size is given in logical pixels; with a device pixel ratio above 1 it holds that many
/// device pixels to each logical one, so that what its canvas draws is as sharp as on a
/// high-DPI screen.
class TBitmap {
public:
    /// An empty bitmap (0 x 0).
    TBitmap();
    TBitmap(int width, int height, qreal devicePixelRatio = 1);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// True when the bitmap has no pixels.
    bool Empty() const { return image_.isNull(); }

    /// Resizes the bitmap; the pixels it keeps stay where they are and new ones are white.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    /// Device pixels per logical pixel; 1 unless set.
    qreal DevicePixelRatio() const { return ratio_; }
    /// Makes the bitmap anew, white, with `ratio` device pixels per logical pixel.
    void SetDevicePixelRatio(qreal ratio);

    /// The canvas that draws on this bitmap.
    TCanvas& Canvas() { return canvas_; }

    /// The colour of one logical pixel (the first of its device pixels), or clNone outside the
    /// bitmap.
    TColor Pixel(int x, int y) const;
    /// Sets one pixel; points outside the bitmap are ignored.
    void SetPixel(int x, int y, TColor color);

    /// The device pixels, with everything drawn so far.
    const QImage& Image() const;
    /// Takes a copy of `image`, converted to 32-bit RGB, one device pixel to a logical pixel.
    void SetImage(const QImage& image);
    /// Takes a copy of the pixels of `source`.
    void Assign(const TBitmap& source);

private:
    // The image comes before the canvas so that the canvas, which may hold a painter on the
    // image, is destroyed first.
    QImage image_;
    TCanvas canvas_;
    int width_ = 0;
    int height_ = 0;
    qreal ratio_ = 1;
};
