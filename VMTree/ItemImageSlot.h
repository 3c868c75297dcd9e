#pragma once

class TVMNote;

/// The image slot of the icon that a tree view shows for `item`: by its kind (note, folder,
/// file-backed folder, trash, special folder with the printer and clipboard told apart by their
/// titles, store root), and then by a first title character "1" to "4", which selects one of
/// the four label icons for every kind of item.
int ItemImageSlot(const TVMNote& item);
