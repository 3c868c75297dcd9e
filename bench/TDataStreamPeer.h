#pragma once

#include <memory>
#include <string>

#include "bench/TPeerFolder.h"

class TVMFolder;

/// The peer of opening a store that a Qt developer writes with the toolkit's own serialisation:
/// a file of QDataStream, little-endian, each folder its stamp, its text as a QByteArray, its
/// note count, its notes (stamp and text each) and its sub-folders likewise. Loading reads the
/// file through a QFile and makes an item of its own for every record, with `new`.
class TDataStreamPeer {
public:
    /// Writes the tree below and including `folder` to `path`; fails with std::runtime_error.
    static void Write(const TVMFolder& folder, const std::string& path);

    /// The tree of the file `path`; fails with std::runtime_error.
    static std::unique_ptr<TPeerFolder> Load(const std::string& path);
};
