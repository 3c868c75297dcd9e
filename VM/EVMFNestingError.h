#pragma once

#include <string>

#include "platform/Exception.h"

/// A folder tree nested deeper than a store file may hold, refused before anything is written.
class EVMFNestingError : public Exception {
public:
    explicit EVMFNestingError(int maxNesting)
        : Exception("Folders nested deeper than " + std::to_string(maxNesting) +
                    " levels cannot be saved") {}
};
