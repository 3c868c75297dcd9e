#pragma once

#include <stdexcept>
#include <string>

/// The base of every failure the program reports. It carries the message that the error box
/// shows, and, when a call to the system failed, that call's error number; subclasses only tell
/// the kinds apart.
///
/// The message is kept exactly as the program's texts give it ("Cannot open file %s"), so that
/// what the window shows does not change with the system's wording; the reason is a field of its
/// own, which the tool prints beside the message.
class Exception : public std::runtime_error {
public:
    /// `errorNumber` is the `errno` of the failed call, 0 when no call of the system failed;
    /// `reason` says why in words of the program's own, or is left empty for the system's.
    explicit Exception(const std::string& message, int errorNumber = 0, std::string reason = {});
    ~Exception() override;

    /// The message exactly as it is shown to the user.
    std::string Message() const { return what(); }

    /// The error number of the system call whose failure this reports, 0 when none failed.
    int ErrorNumber() const { return errorNumber_; }

    /// Why the call failed ("No such file or directory"); empty when no call failed.
    const std::string& Reason() const { return reason_; }

    /// The system's words for `errorNumber` (strerror), empty for 0.
    static std::string SystemReason(int errorNumber);

private:
    int errorNumber_;
    std::string reason_;
};
