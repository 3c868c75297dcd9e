#pragma once

#include <string>

#include "platform/Exception.h"

/// A file could not be opened for reading.
class EFOpenError : public Exception {
public:
    /// `errorNumber` is the `errno` of the call that failed (the open, the check of what was
    /// opened, or its lock). `refusal` says what the entry is when it was refused for not being
    /// a regular file ("a FIFO, not a regular file"); the message then says it too, since
    /// nothing else tells the user why a name that is there cannot be opened.
    explicit EFOpenError(const std::string& fileName, int errorNumber = 0,
                         const std::string& refusal = {})
        : Exception(Refused("Cannot open file " + fileName, refusal), errorNumber,
                    refusal.empty() ? OpenReason(errorNumber) : refusal) {}

    /// The reason for a failed open: the system's words, except for the one error number that
    /// at an open only the program's own lock gives.
    static std::string OpenReason(int errorNumber);

    /// `message`, followed by `refusal` when there is one.
    static std::string Refused(const std::string& message, const std::string& refusal) {
        return refusal.empty() ? message : message + ": " + refusal;
    }
};
