#pragma once

#include <QString>
#include <cstdint>

/// A logical font as a metafile creates it. The height is in logical units: a negative height is
/// the character height, a positive one the cell height, and 0 asks for a default size.
struct TGdiFont {
    int Height = 0;
    int Width = 0;
    /// The angle of the text's baseline in tenths of a degree, counterclockwise.
    int Escapement = 0;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    /// The character set; a font that names none has the default one, whose code page is the
    /// system's.
    uint8_t Charset = 1;
    QString Face;
};
