#pragma once

#include <vector>

class TVMFolder;
class TVMNote;

/// `places`, items below `scope`, in the order the tree view shows them when every folder on
/// their way is open: below each folder its sub-folders, each followed by what lies below it,
/// then its notes, each list sorted by text as the view sorts it (`TVMFolder::Sort` by text),
/// the root's special folders after its other folders in their fixed order, and a folder that
/// keeps its order (`KeepsItsOrder`) as it holds its items. Items of equal texts keep the order
/// they have in `places`, which must meet the items of each list in the order of that list, as
/// every walk of the tree does.
///
/// Only the places and the folders on their way are looked at and sorted, so that the order of
/// a few hits in a large store costs what the hits are many.
std::vector<TVMNote*> InTreeOrder(const TVMFolder& scope, const std::vector<TVMNote*>& places);
