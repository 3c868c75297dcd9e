/*
 * Holds the tool's file handling: refusing to overwrite, writing a document whole, and reading a
 * file whole. WriteDocument sends the caller's output through a TOutBuffer to the console or to an
 * atomic stream, and WriteFailure words what went wrong. Failures to read a file and failures in
 * the file branch of WriteDocument leave as EToolError with a file name and an exit status.
 */
#include "vmf/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/EFCreateError.h"
#include "platform/Exception.h"
#include "platform/TAtomicFileStream.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/TConsole.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TToolContext.h"

void RefuseToReplace(const std::string& path, bool force) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing. With the error code, a failed look does not throw.
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        throw EToolError(ExitUsage, path, "already exists; --force replaces it");
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // Equal names match even when no such file exists yet, a case where equivalent reports an
    // error and answers false.
    return a == b || std::filesystem::equivalent(a, b, error);
}

void WriteDocument(const std::string& out, TToolContext& context,
                   const std::function<void(TOutBuffer&)>& write) {
    if (out == "-") {
        TOutBuffer buffer(context.Console().Out());
        write(buffer);
        buffer.Flush();
        return;
    }
    try {
        TAtomicFileStream stream(out);
        TOutBuffer buffer(stream);
        write(buffer);
        // The buffer may still hold the end of the document, so it must be flushed before Commit.
        // An exception from `write` or the flush skips Commit.
        buffer.Flush();
        stream.Commit();
    } catch (const EToolError&) {
        // EToolError is itself an Exception, so this handler must stand first; otherwise its own
        // file and exit status would be replaced by those below.
        throw;
    } catch (const Exception& e) {
        throw EToolError(ExitUsage, out, WriteFailure(e));
    }
}

std::string WriteFailure(const Exception& failure) {
    const std::string reason = failure.Reason();
    if (dynamic_cast<const EFCreateError*>(&failure) != nullptr) {
        return "cannot write the file" + (reason.empty() ? "" : ": " + reason);
    }
    return failure.Message() + (reason.empty() ? "" : ": " + reason);
}

std::string ReadWholeFile(const std::string& path) {
    // A negative limit means none.
    return ReadWholeFile(path, -1);
}

std::string ReadWholeFile(const std::string& path, std::int64_t longest) {
    const bool standardInput = path == "-";
    // Opened without blocking, so that a FIFO or a device is refused at once, not waited on.
    const int handle =
        standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const std::string name = standardInput ? "standard input" : path;
    if (handle < 0) {
        throw EToolError(ExitUsage, name,
                         "cannot read the file: " + Exception::SystemReason(errno));
    }
    struct stat info {};
    // The open handle is examined, not the path, so the check and the reading concern the same
    // file even if the path is changed in between.
    if (!standardInput && (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(handle);
        throw EToolError(ExitUsage, name,
                         S_ISDIR(info.st_mode) ? "is a folder, not a file"
                                               : "is no regular file (a FIFO, a device or a "
                                                 "socket); only files are read");
    }
    if (!standardInput && longest >= 0 && info.st_size > longest) {
        ::close(handle);
        throw EToolError(ExitDamaged, name,
                         "holds " + std::to_string(info.st_size) + " bytes, more than the " +
                             std::to_string(longest) + " that a text of a store file holds");
    }
    std::string bytes;
    if (!standardInput) {
        // This just spares reallocations; the loop reads until the end, whatever size was
        // reported.
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(handle, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Kept aside because close may change errno.
            const int error = errno;
            if (!standardInput) {
                ::close(handle);
            }
            throw EToolError(ExitUsage, name,
                             "cannot read the file: " + Exception::SystemReason(error));
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (!standardInput) {
        ::close(handle);
    }
    return bytes;
}
