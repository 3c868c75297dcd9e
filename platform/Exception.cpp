#include "platform/Exception.h"

#include <system_error>
#include <utility>

Exception::Exception(const std::string& message, int errorNumber, std::string reason)
    : std::runtime_error(message), errorNumber_(errorNumber), reason_(std::move(reason)) {
    if (reason_.empty()) {
        reason_ = SystemReason(errorNumber_);
    }
}

// Keeps the virtual table of the base class in this one object file.
Exception::~Exception() = default;

std::string Exception::SystemReason(int errorNumber) {
    // The category's message is strerror's text, without strerror's shared buffer.
    return errorNumber == 0 ? std::string()
                            : std::error_code(errorNumber, std::generic_category()).message();
}
