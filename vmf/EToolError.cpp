/*
 * Builds the exception with which commands report their exit status.
 */
#include "vmf/EToolError.h"

#include <utility>

EToolError::EToolError(int exitStatus, std::string file, const std::string& message)
    : Exception(message), exitStatus_(exitStatus), file_(std::move(file)) {}
