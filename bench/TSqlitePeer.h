#pragma once

#include <memory>
#include <string>

#include "bench/TPeerFolder.h"

class TVMFolder;

/// The peer of opening a store that a developer picks for a million notes: SQLite. The whole
/// tree is one table, items(id INTEGER PRIMARY KEY, parent INTEGER, folder INTEGER, stamp REAL,
/// text BLOB), its rows in the order a reader of the store file meets the items (a folder, its
/// notes, then its sub-folders), so that every parent comes before its children. Loading reads
/// the file read-only and memory-mapped with one SELECT in the order of the ids and makes an
/// item of its own for every row, with `new`.
class TSqlitePeer {
public:
    /// Writes the tree below and including `folder` as a new database `path`, in one
    /// transaction; fails with std::runtime_error.
    static void Write(const TVMFolder& folder, const std::string& path);

    /// The tree of the database `path`; fails with std::runtime_error.
    static std::unique_ptr<TPeerFolder> Load(const std::string& path);
};
