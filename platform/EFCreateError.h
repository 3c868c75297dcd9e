#pragma once

#include <string>

#include "platform/EFOpenError.h"
#include "platform/Exception.h"

/// A file could not be created for writing.
class EFCreateError : public Exception {
public:
    /// `errorNumber` is the `errno` of the call that failed, as for `EFOpenError`.
    explicit EFCreateError(const std::string& fileName, int errorNumber = 0)
        : Exception("Cannot create file " + fileName, errorNumber,
                    EFOpenError::OpenReason(errorNumber)) {}
};
