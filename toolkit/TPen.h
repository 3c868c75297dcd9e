#pragma once

#include "toolkit/TColor.h"

/// The pen of a canvas, used for lines and for the outline of rectangles.
class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) {
        if (color_ != color) {
            color_ = color;
        }
    }
    /// The width in pixels; values below 1 draw as 1.
    int Width() const { return width_; }
    void SetWidth(int width) {
        if (width_ != width) {
            width_ = width;
        }
    }

    friend bool operator==(const TPen& a, const TPen& b) = default;

private:
    TColor color_ = clBlack;
    int width_ = 1;
};
