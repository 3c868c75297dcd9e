#pragma once

#include <string>
#include <vector>

class TVMNote;
class TVestamoor;

// Where an item stands, in a form that lasts from one run to the next (the window remembers
// the item it showed last): the name of the store file it lies in, without its folder (or the
// title of the special folder), then the title of each folder below that down to the item
// itself.

/// The location of `item`; empty for the root and outside a store.
std::vector<std::string> LocationOf(const TVMNote* item);

/// The item at `location` in `root`, or the deepest item found on the way; the root when not
/// even the first step is found. When several items of a folder have the title, the first
/// counts.
TVMNote* FindLocation(TVestamoor& root, const std::vector<std::string>& location);
