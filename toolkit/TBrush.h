#pragma once

#include <cstdint>

#include "toolkit/TColor.h"

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

/// The fill of a canvas: a colour and whether it fills at all. A clear brush leaves the
/// background of text and rectangles untouched.
class TBrush {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) {
        if (color_ != color) {
            color_ = color;
        }
    }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style) {
        if (style_ != style) {
            style_ = style;
        }
    }

    friend bool operator==(const TBrush& a, const TBrush& b) = default;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};
