#pragma once

#include "platform/Exception.h"

/// A stream did not take all the bytes written to it: a full disk, a file grown past its limit,
/// a closed pipe.
class EWriteError : public Exception {
public:
    /// `errorNumber` is the failed write's `errno`, 0 when the medium gave no reason.
    explicit EWriteError(int errorNumber = 0) : Exception("Stream write error", errorNumber) {}
};
