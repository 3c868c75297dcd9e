#pragma once

#include <cstdint>

/// The kind of item whose icon an item image button shows: the item selected in its tree view
/// (vmCurrentItem), or one fixed kind.
enum TVMItemType : std::uint8_t {
    vmCurrentItem,
    vmVM,
    vmTrash,
    vmSearch,
    vmPrinter,
    vmClipboard,
    vmFolder,
    vmNote,
    vmVMF,
    vmAlias,
};
