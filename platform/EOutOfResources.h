#pragma once

#include <string>

#include "platform/Exception.h"

/// A resource of the window system, such as a list row, could not be had.
class EOutOfResources : public Exception {
public:
    explicit EOutOfResources(const std::string& message) : Exception(message) {}
};
