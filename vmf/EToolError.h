#pragma once

#include <string>

#include "platform/Exception.h"

/// A failure that ends a command of the tool. It carries the file it concerns (empty when it
/// concerns none), the message, and the exit status the tool ends with.
class EToolError : public Exception {
public:
    EToolError(int exitStatus, std::string file, const std::string& message);

    int ExitStatus() const { return exitStatus_; }
    const std::string& File() const { return file_; }

private:
    int exitStatus_;
    std::string file_;
};
