#pragma once

#include <string>

#include "platform/Exception.h"

/// A picture file that cannot be decoded, or whose format is not known.
class EInvalidGraphic : public Exception {
public:
    explicit EInvalidGraphic(const std::string& message) : Exception(message) {}
};
