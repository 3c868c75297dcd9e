#pragma once

#include "platform/Exception.h"

/// A store file or stream whose bytes do not form a store: a wrong magic field, a guarded count
/// that fails its check, or folders nested deeper than the store reads.
class EVMFLoadError : public Exception {
public:
    EVMFLoadError() : Exception("Invalid VMF file") {}
};
