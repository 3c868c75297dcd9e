#pragma once

#include <string>

#include "platform/EFOpenError.h"
#include "platform/Exception.h"

/// A file could not be created for writing.
class EFCreateError : public Exception {
public:
    /// `errorNumber` and `refusal` are as for `EFOpenError`.
    explicit EFCreateError(const std::string& fileName, int errorNumber = 0,
                           const std::string& refusal = {})
        : Exception(EFOpenError::Refused("Cannot create file " + fileName, refusal), errorNumber,
                    refusal.empty() ? EFOpenError::OpenReason(errorNumber) : refusal) {}
};
