#include "platform/EFOpenError.h"

#include <cerrno>

std::string EFOpenError::OpenReason(int errorNumber) {
    // Opening never waits for a lock: another opener's lock fails the open at once, and the
    // system calls that "temporarily unavailable".
    if (errorNumber == EWOULDBLOCK) {
        return "the file is locked by another program that has it open";
    }
    return SystemReason(errorNumber);
}
