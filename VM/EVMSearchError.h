#pragma once

#include <string>

#include "platform/Exception.h"

/// A search that cannot be made as asked, such as one for an empty word, which every text would
/// match.
class EVMSearchError : public Exception {
public:
    explicit EVMSearchError(const std::string& message) : Exception(message) {}
};
