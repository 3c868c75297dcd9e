#pragma once

#include <string>

#include "platform/Exception.h"

/// A file that cannot become a note, with the reason, in UTF-8 and in the user's words, since
/// the window shows it as it is. Nothing in the store or on the disk was changed.
class EVMFileNoteError : public Exception {
public:
    explicit EVMFileNoteError(const std::string& message) : Exception(message) {}
};
