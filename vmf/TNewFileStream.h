#pragma once

#include <string>

#include "platform/TFileStream.h"

/// A file stream over a file that it makes and that did not exist, for what an export writes
/// into a folder of its own: the open never follows a link and never takes over a file that is
/// there.
class TNewFileStream : public TFileStream {
public:
    /// Makes `path`. Fails with `EToolError` (exit status 2) naming why.
    explicit TNewFileStream(const std::string& path);

    /// Writes what is buffered and closes the file. Fails with `EToolError` (exit status 2)
    /// naming the file and why.
    void Finish();
};
