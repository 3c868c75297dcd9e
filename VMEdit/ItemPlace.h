#pragma once

// Putting items into their folders at a given place. The store appends a new or moved child to
// the end of its list; a command that is undone puts an item back where it was, so that an
// undone command leaves the folder's record as it was.

class TVMFolder;
class TVMNote;

/// Moves `item` into `parent` at position `index` of its list (notes or sub-folders), the
/// items from there on moving one place down; at the end for an index past the end or below 0.
/// The root's list is not kept in any file and keeps its special folders where they are, so
/// there the item always goes to the end. Takes as long as the items after `index` are many.
void PutAt(TVMNote* item, TVMFolder* parent, int index);

/// Moves every note and sub-folder of `from` to the end of the lists of `to`, in their order,
/// in time proportional to their number.
void MoveContent(TVMFolder* from, TVMFolder* to);
