#pragma once

#include "platform/Exception.h"

/// A stream ended before the bytes asked for were read, or the medium failed to give them.
class EReadError : public Exception {
public:
    /// `errorNumber` is the failed read's `errno`, 0 when the data simply ended.
    explicit EReadError(int errorNumber = 0) : Exception("Stream read error", errorNumber) {}
};
