#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "toolkit/TColor.h"

class QPainter;
class TBitmap;
class TCanvas;
struct TRect;

enum TDrawingStyle : std::uint8_t { dsNormal, dsSelected };

/// A list of equally sized images with transparency masks, drawn by index at a point of a
/// canvas. When an image is drawn, its transparent pixels take the background colour (unless it
/// is clNone, which leaves the canvas showing through), and with the style dsSelected every
/// opaque pixel is mixed half and half with the blend colour.
class TImageList {
public:
    /// An empty list of 16 x 16 images.
    TImageList();
    TImageList(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }

    /// Adds the images cut from `bitmap` left to right, one per image width (at least one;
    /// pixels beyond the bitmap are transparent). Every pixel of `maskColor` is transparent.
    /// Answers the index of the first image added.
    int AddMasked(const TBitmap& bitmap, TColor maskColor);
    void Clear() { images_.clear(); }

    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor color);
    /// The colour that dsSelected mixes into the images; clNone draws them unchanged and
    /// clDefault stands for clHighlight.
    TColor BlendColor() const { return blendColor_; }
    void SetBlendColor(TColor color);
    TDrawingStyle DrawingStyle() const { return drawingStyle_; }
    void SetDrawingStyle(TDrawingStyle style);

    /// Draws image `index` with its top-left corner at (x, y) of `canvas` in the current
    /// drawing style. An index outside the list draws nothing. On a high-DPI canvas the image
    /// fills its cell of logical pixels, enlarged by the whole factor that fits the device pixel
    /// ratio, without blurring.
    void Draw(TCanvas& canvas, int x, int y, int index) const;

private:
    QImage Compose(const QImage& image) const;
    void DrawScaled(QPainter& painter, const TRect& cell, const QImage& image) const;

    int width_;
    int height_;
    // Each image is ARGB32 whose alpha is 0 for a transparent pixel and 255 otherwise.
    std::vector<QImage> images_;
    TColor bkColor_ = clNone;
    TColor blendColor_ = clNone;
    TDrawingStyle drawingStyle_ = dsNormal;
};
