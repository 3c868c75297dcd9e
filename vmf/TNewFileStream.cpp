/*
 * Makes a file that must be new, hands its descriptor to the base stream, and turns failures to
 * open or close into `EToolError`.
 */
#include "vmf/TNewFileStream.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/Exception.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/OutputFile.h"

TNewFileStream::TNewFileStream(const std::string& path) {
    // With `O_CREAT`, `O_EXCL` fails with `EEXIST` even on a dangling link; the umask narrows
    // 0666.
    const int handle =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (handle < 0) {
        throw EToolError(ExitUsage, path,
                         "cannot make the file: " + Exception::SystemReason(errno));
    }
    Attach(handle, path);
}

void TNewFileStream::Finish() {
    try {
        // Closed explicitly so that a failed last write reaches the caller.
        Close();
    } catch (const Exception& e) {
        throw EToolError(ExitUsage, FileName(), WriteFailure(e));
    }
}
