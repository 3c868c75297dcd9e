#pragma once

#include <QString>
#include <cstdint>

/// A logical font as a metafile creates it. The height is in logical units: a negative height is
/// the character height, a positive one the cell height, and 0 asks for a default size.
struct TGdiFont {
    static constexpr uint8_t kSymbolCharset = 2;

    int height = 0;
    int width = 0;
    /// The angle of the text's baseline in tenths of a degree, counterclockwise.
    int escapement = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charset = 0;
    QString face;
};
