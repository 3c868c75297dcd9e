#pragma once

#include <string>

#include "platform/Exception.h"

/// An operation that an item of this kind refuses, such as copying the store root.
class EVMTypeError : public Exception {
public:
    explicit EVMTypeError(const std::string& message) : Exception(message) {}
};
