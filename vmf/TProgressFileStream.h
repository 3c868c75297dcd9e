#pragma once

#include <string>

#include "platform/TFileStream.h"

class TProgress;

/// The store's file stream, opened for reading, that reports how far reading has come each
/// time it fills its buffer, so that reading a large store file can show its progress.
class TProgressFileStream : public TFileStream {
public:
    /// Opens `fileName` for reading; fails with `EFOpenError` as the store's file stream does.
    TProgressFileStream(const std::string& fileName, TProgress& progress);

    std::size_t Read(void* buffer, std::size_t count) override;

private:
    TProgress& progress_;
};
