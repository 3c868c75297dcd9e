/*
 * Builds the shared stock palette and reads, overwrites and resizes the colours of logical
 * palettes. Entries are first read into a vector of their own and then written through the shared
 * Colors pointer, so that holders of the same pointer see the change.
 */
#include "metafile/TGdiPalette.h"

#include <algorithm>

#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"

// The lambda runs once, on the first call; IsStock compares Colors pointers with this one object,
// so it must stay the single instance.
const TGdiPalette& TGdiPalette::Stock() {
    static const TGdiPalette stock = [] {
        TGdiPalette palette;
        *palette.Colors = {
            qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00),
            qRgb(0x80, 0x80, 0x00), qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80),
            qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0), qRgb(0xC0, 0xDC, 0xC0),
            qRgb(0xA6, 0xCA, 0xF0), qRgb(0xFF, 0xFB, 0xF0), qRgb(0xA0, 0xA0, 0xA4),
            qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00),
            qRgb(0xFF, 0xFF, 0x00), qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF),
            qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
        };
        return palette;
    }();
    return stock;
}

std::vector<QRgb> TGdiPalette::ReadEntries(TByteReader& reader, size_t count) {
    // Checked before the reserve, so that a damaged count cannot ask for a huge allocation.
    if (count > TMetafileLimits::MaxPaletteEntries || !reader.Holds(count, 4)) {
        throw EInvalidGraphic("The metafile holds a damaged palette");
    }
    std::vector<QRgb> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t red = reader.U8();
        const uint8_t green = reader.U8();
        const uint8_t blue = reader.U8();
        reader.Skip(1);
        entries.push_back(qRgb(red, green, blue));
    }
    return entries;
}

void TGdiPalette::SetEntries(size_t start, const std::vector<QRgb>& entries) {
    if (IsStock()) {
        return;
    }
    // With 16 colours, start 14 and four entries, only the first two are written.
    for (size_t i = 0; i < entries.size() && start + i < Colors->size(); ++i) {
        (*Colors)[start + i] = entries[i];
    }
}

void TGdiPalette::Resize(size_t count) {
    if (IsStock()) {
        return;
    }
    // Resizing in place keeps the vector shared.
    Colors->resize(std::min(count, TMetafileLimits::MaxPaletteEntries), qRgb(0, 0, 0));
}
