/*
 * Keeps optional objects in a vector whose empty slots are gaps that Add can fill. firstFree_ is a
 * lower bound, not always a free slot: Add raises it, Remove lowers it and Put leaves it alone.
 */
#include "metafile/TObjectTable.h"

#include <algorithm>

#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"

uint32_t TObjectTable::Add(TGdiObject object) {
    for (size_t i = firstFree_; i < slots_.size(); ++i) {
        if (!slots_[i]) {
            slots_[i] = std::move(object);
            firstFree_ = i + 1;
            return static_cast<uint32_t>(i);
        }
    }
    if (slots_.size() >= TMetafileLimits::MaxObjects) {
        throw EInvalidGraphic("The metafile creates too many objects");
    }
    slots_.push_back(std::move(object));
    firstFree_ = slots_.size();
    return static_cast<uint32_t>(slots_.size() - 1);
}

void TObjectTable::Put(uint32_t index, TGdiObject object) {
    if (index >= TMetafileLimits::MaxObjects) {
        throw EInvalidGraphic("The metafile uses an object index out of range");
    }
    if (index >= slots_.size()) {
        // Slots skipped here stay empty: Put at 5 in an empty table leaves 0 to 4 free for Add.
        // Growing may move the objects, which invalidates pointers from Find.
        slots_.resize(index + 1);
    }
    slots_[index] = std::move(object);
}

const TGdiObject* TObjectTable::Find(uint32_t index) const {
    if (index >= slots_.size() || !slots_[index]) {
        return nullptr;
    }
    return &*slots_[index];
}

void TObjectTable::Remove(uint32_t index) {
    if (index < slots_.size()) {
        slots_[index].reset();
        // The minimum keeps lower gaps reachable: with firstFree_ at 2, removing 7 leaves 2.
        firstFree_ = std::min<size_t>(firstFree_, index);
    }
}

TGdiPalette* TObjectTable::FindPalette(uint32_t index) {
    if (index >= slots_.size() || !slots_[index]) {
        return nullptr;
    }
    return std::get_if<TGdiPalette>(&*slots_[index]);
}
