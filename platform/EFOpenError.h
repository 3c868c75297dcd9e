#pragma once

#include <string>

#include "platform/Exception.h"

/// A file could not be opened for reading.
class EFOpenError : public Exception {
public:
    /// `errorNumber` is the `errno` of the call that failed (the open, the check of what was
    /// opened, or its lock).
    explicit EFOpenError(const std::string& fileName, int errorNumber = 0)
        : Exception("Cannot open file " + fileName, errorNumber, OpenReason(errorNumber)) {}

    /// The reason for a failed open: the system's words, except for the one error number that
    /// at an open only the program's own lock gives.
    static std::string OpenReason(int errorNumber);
};
