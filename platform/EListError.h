#pragma once

#include <string>

#include "platform/Exception.h"

/// An index outside a list's range.
class EListError : public Exception {
public:
    explicit EListError(long long index)
        : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
};
