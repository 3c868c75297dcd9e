#pragma once

#include <cstddef>
#include <limits>
#include <vector>

class TVMFolder;
class TVMNote;

/// The first `limit` of `places`, items below `scope`, in the order the tree view shows them
/// when every folder on their way is open: below each folder its sub-folders, each followed by
/// what lies below it, then its notes, each list sorted by text as the view sorts it
/// (`TVMFolder::Sort` by text), the root's special folders after its other folders in their fixed
/// order, and a folder that keeps its order (`KeepsItsOrder`) as it holds its items. Items of
/// equal texts keep the order they have in `places`.
///
/// `places` must come in the order of a walk that meets a folder before what lies below it and
/// each list in its order, as the folder search gathers them. Only the places and the folders on
/// their way are looked at, and a folder's places are sorted only when the order reaches them,
/// so that the order of a few hits, or of the first few of many, costs what those are many.
std::vector<TVMNote*> InTreeOrder(const TVMFolder& scope, const std::vector<TVMNote*>& places,
                                  std::size_t limit = std::numeric_limits<std::size_t>::max());
