#pragma once

#include <QImage>

#include <string_view>

/// The program's own pictures, decoded on each call.
///
/// Every tree picture and glyph keeps its transparent colour in its bottom-left pixel
/// (x 0, y height - 1); the images come back opaque with that colour still in place, and the
/// users make the pixels of that colour transparent themselves.
class TPictures {
public:
    /// The tree picture of image slot `slot` (0..14), 16x16 in Format_RGB32; a null image for
    /// any other slot.
    static QImage TreeImage(int slot);
    /// The glyph of the toolbar button named `button` (for example "tbFolder"), in
    /// Format_RGB32; a null image for a name that has no glyph.
    static QImage Glyph(std::string_view button);
    /// The 100x50 product logo, opaque.
    static QImage Logo();
    /// The 48x48 program icon.
    static QImage AppIcon();
};
