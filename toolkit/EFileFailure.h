#pragma once

#include <string>

#include "platform/Exception.h"

/// A failure that concerns one file, such as a damaged store file met at start: the failure's
/// own message, and the file's name, which the error box shows beneath a message that does not
/// name it itself, so that a user with many files knows which one to look at.
class EFileFailure : public Exception {
public:
    EFileFailure(const std::string& message, const std::string& fileName)
        : Exception(message), fileName_(fileName) {}

    /// The file's path as the file system spells it.
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};
