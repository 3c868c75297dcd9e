#pragma once

#include <stdexcept>
#include <string>

/// The base of every failure the program reports. It carries the message that the error box
/// shows; subclasses only tell the kinds apart.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    ~Exception() override;

    /// The message exactly as it is shown to the user.
    std::string Message() const { return what(); }
};

/// A stream ended before the bytes asked for were read.
class EReadError : public Exception {
public:
    EReadError() : Exception("Stream read error") {}
    explicit EReadError(const std::string& message) : Exception(message) {}
};

/// A stream did not take all the bytes written to it.
class EWriteError : public Exception {
public:
    EWriteError() : Exception("Stream write error") {}
    explicit EWriteError(const std::string& message) : Exception(message) {}
};

/// A file could not be opened for reading.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}
};

/// A file could not be created for writing.
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& fileName)
        : Exception("Cannot create file " + fileName) {}
};

/// A value could not be converted, such as a date that does not exist.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& message) : Exception(message) {}
};

/// An index outside a list's range.
class EListError : public Exception {
public:
    explicit EListError(long long index)
        : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
};

/// A resource of the window system, such as a list row, could not be had.
class EOutOfResources : public Exception {
public:
    explicit EOutOfResources(const std::string& message) : Exception(message) {}
};

/// A picture file that cannot be decoded, or whose format is not known.
class EInvalidGraphic : public Exception {
public:
    explicit EInvalidGraphic(const std::string& message) : Exception(message) {}
};
