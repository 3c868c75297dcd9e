#pragma once

#include <string>

#include "platform/Exception.h"

/// An operation that the object cannot do in its present state, such as drawing on a canvas
/// that has no surface.
class EInvalidOperation : public Exception {
public:
    explicit EInvalidOperation(const std::string& message) : Exception(message) {}
};
