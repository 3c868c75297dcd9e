#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Exception;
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

/// What the tool says of a failed write: "cannot write the file" and the reason for a file that
/// could not be made (its path is said beside it), else the stream's message and the reason
/// ("Stream write error: No space left on device").
std::string WriteFailure(const Exception& failure);

/// The bytes of the file `path`, or of standard input for "-". What is no regular file (a FIFO,
/// a device) is refused at once. Fails with `EToolError` (exit status 2) naming why.
std::string ReadWholeFile(const std::string& path);

/// The same for a regular file that may hold at most `longest` bytes: a longer one is refused
/// before it is read (exit status 1), naming its length.
std::string ReadWholeFile(const std::string& path, std::int64_t longest);
