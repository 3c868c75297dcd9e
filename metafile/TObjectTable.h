#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "metafile/TGdiObject.h"

/// The table of objects that a metafile creates, selects and deletes by index. It grows on
/// demand up to TMetafileLimits::MaxObjects slots; an index past that fails.
class TObjectTable {
public:
    /// Puts the object into the lowest free slot and returns its index (the WMF rule).
    uint32_t Add(TGdiObject object);
    /// Puts the object into the given slot, replacing what was there (the EMF rule).
    void Put(uint32_t index, TGdiObject object);
    /// The object in a slot, or null when the slot is empty or out of range.
    const TGdiObject* Find(uint32_t index) const;
    /// The palette in a slot, or null when the slot holds none.
    TGdiPalette* FindPalette(uint32_t index);
    /// Empties a slot; an empty or unknown slot is left alone.
    void Remove(uint32_t index);

private:
    std::vector<std::optional<TGdiObject>> slots_;
    /// Every slot below this index is taken, so the search for a free slot starts here.
    size_t firstFree_ = 0;
};
