#pragma once

#include <memory>
#include <vector>

#include "bench/TPeerNote.h"

/// A folder of the peers' trees: a note with two lists that own their items.
struct TPeerFolder : TPeerNote {
    std::vector<std::unique_ptr<TPeerNote>> Notes;
    std::vector<std::unique_ptr<TPeerFolder>> Folders;
};
