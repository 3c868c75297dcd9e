#pragma once

// Where the items of a store may go when the window changes it. Every item the window keeps
// lies in a store file: a top-level folder of the root that has a file of its own, or the
// trash. The root and its four special folders are fixed; the search result, printer and
// clipboard folders are no files, so what lies in them is not kept.

class TVMFolder;
class TVMNote;
class TVestamoor;
class TVestamoorFile;

/// The root above `item`, or null when `item` hangs in no store.
TVestamoor* RootOf(const TVMNote* item);

/// The store file that keeps `item`: the top-level file-backed folder it lies in or is, the
/// trash included; null for the root, the special folders that are no files and what lies in
/// them, and for items outside a store.
TVestamoorFile* StoreFileOf(const TVMNote* item);

/// Whether `item` is the root or one of its special folders, which are never moved, copied,
/// renamed or deleted.
bool IsFixedFolder(const TVMNote* item);

/// Whether `item` lies inside the trash, the trash itself not counted.
bool IsInTrash(const TVMNote* item);

/// Whether `item` is `ancestor` or lies below it.
bool IsWithin(const TVMNote* item, const TVMNote* ancestor);

/// Whether the text of `item` may be changed: it is kept in a store file and is not fixed.
bool IsEditable(const TVMNote* item);

/// Whether `item` may be moved into `target`: both in the same store, `item` kept and not
/// fixed, `target` a folder that keeps what it holds (the root only folders, each of which
/// becomes a store file), not `item`'s own parent and not inside `item`.
bool CanMoveInto(const TVMNote* item, const TVMFolder* target);

/// Whether new items may be made in `folder`: a folder kept in a store file outside the trash,
/// or the root, which takes new folders only (`folders`).
bool CanCreateIn(const TVMFolder* folder, bool folders);

/// Whether `folder` lists its items in the order they were put in instead of sorted by text:
/// the search result, whose hits stand in the order of the tree they were found in.
bool KeepsItsOrder(const TVMFolder* folder);
