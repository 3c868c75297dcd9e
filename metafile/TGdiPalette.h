#pragma once

#include <QRgb>
#include <cstddef>
#include <memory>
#include <vector>

#include "metafile/TByteReader.h"

/// A logical palette as a metafile creates it. Its colours are shared with the device contexts it
/// is selected into, so that a change of its entries changes what they draw with, as on Windows.
struct TGdiPalette {
    std::shared_ptr<std::vector<QRgb>> Colors = std::make_shared<std::vector<QRgb>>();

    /// The palette every device context starts with: the twenty colours Windows reserves.
    static const TGdiPalette& Stock();
    /// Reads count entries as Windows stores them: red, green, blue and a byte of flags.
    /// Throws EInvalidGraphic when the reader holds fewer.
    static std::vector<QRgb> ReadEntries(TByteReader& reader, size_t count);
    /// Whether this is the stock palette, which no record may change.
    bool IsStock() const { return Colors == Stock().Colors; }
    /// Replaces the entries from start on; entries past the palette's end are left out. The
    /// stock palette stays as it is.
    void SetEntries(size_t start, const std::vector<QRgb>& entries);
    /// Gives the palette count entries, black ones where it grows; not the stock palette.
    void Resize(size_t count);
};
