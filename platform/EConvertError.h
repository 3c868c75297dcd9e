#pragma once

#include <string>

#include "platform/Exception.h"

/// A value could not be converted, such as a date that does not exist.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& message) : Exception(message) {}
};
