#pragma once

#include <string>

#include "platform/Exception.h"

/// An alias that cannot be made: its item lies in no folder of the store that a reference can
/// name (the store root itself).
class EVMAliasError : public Exception {
public:
    explicit EVMAliasError(const std::string& message) : Exception(message) {}
};
