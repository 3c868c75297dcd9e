#pragma once

#include <QString>
#include <cstdint>

/// A logical font as a metafile creates it. The height is in logical units: a negative height is
/// the character height, a positive one the cell height, and 0 asks for a default size.
struct TGdiFont {
    int height = 0;
    int width = 0;
    /// The angle of the text's baseline in tenths of a degree, counterclockwise.
    int escapement = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    /// The character set; a font that names none has the default one, whose code page is the
    /// system's.
    uint8_t charset = 1;
    QString face;
};
