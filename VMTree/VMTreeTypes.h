#pragma once

#include <cstdint>

/// Where a folder row's expand triangle stands: just left of the folder's icon (ttNear), at the
/// row's left edge (ttFar), or nowhere (ttNone).
enum TTriangleType : std::uint8_t { ttNear, ttFar, ttNone };

// The slots of a tree view's image list. The item image buttons draw by the same numbers.

/// An ordinary folder.
inline constexpr int IdxFolder = 0;
/// The store root.
inline constexpr int IdxVM = 1;
/// A folder kept in a store file of its own.
inline constexpr int IdxVMF = 2;
/// A note, and any item that no other rule matches.
inline constexpr int IdxNote = 3;
/// The search result and any other fixed special folder.
inline constexpr int IdxSearch = 4;
/// The trash.
inline constexpr int IdxTrash = 5;
/// The triangle of a collapsed folder.
inline constexpr int IdxCloseTriangle = 6;
/// The triangle of an expanded folder.
inline constexpr int IdxOpenTriangle = 7;
/// The marker at the right end of an alias row.
inline constexpr int IdxAlias = 8;
/// The printer folder.
inline constexpr int IdxPrinter = 9;
/// The clipboard folder.
inline constexpr int IdxClipboard = 10;
/// Items whose title begins with "1", "2", "3" or "4".
inline constexpr int IdxN1 = 11;
inline constexpr int IdxN2 = 12;
inline constexpr int IdxN3 = 13;
inline constexpr int IdxN4 = 14;

/// The number of slots.
inline constexpr int ImageSlotCount = 15;
