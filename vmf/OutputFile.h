#pragma once

#include <functional>
#include <string>

class TOutBuffer;
class TToolContext;

// The rules for files the tool writes and reads whole.

/// Fails with `EToolError` (exit status 2) when `path` exists and `force` is not given: the tool
/// never replaces a file unless asked to.
void RefuseToReplace(const std::string& path, bool force);

/// Whether `a` and `b` name the same file (through links as well).
bool SameFile(const std::string& a, const std::string& b);

/// Writes one document to `out`, or to standard output for "-": `write` fills the buffer. A file
/// is replaced only once the whole document is on the disk. Fails with `EToolError` (exit
/// status 2) naming the file and why.
void WriteDocument(const std::string& out, TToolContext& context,
                   const std::function<void(TOutBuffer&)>& write);

/// The bytes of the file `path`. Fails with `EToolError` (exit status 2) naming why.
std::string ReadWholeFile(const std::string& path);
