#pragma once

#include <cstddef>

#include "VM/TVestamoorFile.h"

/// A store file whose writes pass through a stream that fails after `limit` bytes, as a disk
/// that fills up half-way through a save. Everything else, the atomic replace of the file
/// included, is the store file's own.
class TFailingStoreFile : public TVestamoorFile {
public:
    TFailingStoreFile(TVMFolder* parent, std::size_t limit);

    void SaveToStream(TStream& stream) override;

private:
    std::size_t limit_;
};
