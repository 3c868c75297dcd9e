#pragma once

// The tree view of the store: rows of folders and notes that expand and collapse, each painted
// with its icon from the view's image list.

#include "VMTree/TVMTreeView.h"
#include "VMTree/VMTreeTypes.h"
