#pragma once

#include <cstdint>

#include "metafile/TByteReader.h"
#include "metafile/TMetafileCanvas.h"
#include "metafile/TObjectTable.h"

/// Plays the EMF records that create, select and delete pens, brushes and fonts, with the stock
/// objects that selection by a high-bit index names.
class TEmfObjects {
public:
    explicit TEmfObjects(TMetafileCanvas& canvas) : canvas_(canvas) {}

    /// Plays a record when it is one of these; record reads the record from its start.
    bool Play(uint32_t type, TByteReader& record);

private:
    void CreateFont(TByteReader& record);
    void CreateExtPen(TByteReader& record);
    void CreatePatternBrush(TByteReader& record, bool monochrome);
    bool PlayPalette(uint32_t type, TByteReader& record);
    void Select(uint32_t index);

    TMetafileCanvas& canvas_;
    TObjectTable objects_;
};
