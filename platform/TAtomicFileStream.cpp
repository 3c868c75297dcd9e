#include "platform/TAtomicFileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/EFCreateError.h"
#include "platform/EWriteError.h"
#include "platform/FileSystem.h"
#include "platform/TempFiles.h"

namespace {

// How many names of the form ".<name>.<pid>-<n>.tmp" are tried before the folder counts as
// taking no new file.
constexpr int MaxNameAttempts = 100;

std::string FolderOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : fileName.substr(0, slash));
}

// The name under which the process reaches an open descriptor, which is how an unnamed file is
// given a name without the privilege that linking the descriptor itself needs.
std::string DescriptorPath(int handle) {
    return "/proc/self/fd/" + std::to_string(handle);
}

void SyncFolderOf(const std::string& fileName) {
    const int handle = ::open(FolderOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        // The rename has happened; a folder that cannot be synced only makes it less durable.
        ::fsync(handle);
        ::close(handle);
    }
}

}  // namespace

TAtomicFileStream::TAtomicFileStream(const std::string& fileName, TTempFile tempFile)
    : target_(FollowLinks(fileName)) {
    if (target_.empty()) {
        throw EFCreateError(fileName, 0, "a loop of symbolic links");
    }
    LockTarget(fileName);
    // The new file gets the old one's permissions; a file that did not exist gets what a plain
    // creation would give it (0666 less the umask).
    struct stat info {};
    const bool keepMode = targetHandle_ >= 0 && ::fstat(targetHandle_, &info) == 0;
    const mode_t createMode = keepMode ? 0600 : 0666;
    RemoveStaleTempFiles(target_);
    int handle = tempFile == tfUnnamed ? CreateUnnamed(createMode) : -1;
    if (handle < 0) {
        handle = CreateNamed(createMode);
    }
    // The lock tells a later save's sweep that this file is still being written.
    if (handle < 0 || ::flock(handle, LOCK_EX | LOCK_NB) != 0 ||
        (keepMode && ::fchmod(handle, info.st_mode & 07777) != 0)) {
        const int error = errno;
        if (handle >= 0) {
            ::close(handle);
        }
        if (!tempName_.empty()) {
            ::unlink(tempName_.c_str());
        }
        ReleaseTarget();
        throw EFCreateError(fileName, error);
    }
    Attach(handle, tempName_.empty() ? DescriptorPath(handle) : tempName_);
    // The file is synced before it replaces the target; the disk can start on it meanwhile.
    WriteBehind();
}

TAtomicFileStream::~TAtomicFileStream() {
    if (!committed_) {
        Discard();
        if (!tempName_.empty()) {
            ::unlink(tempName_.c_str());
        }
    }
    ReleaseTarget();
}

void TAtomicFileStream::Commit() {
    Sync();
    if (tempName_.empty()) {
        // The file has a name from here to the rename, and nothing else happens in between: a
        // process killed there leaves a hidden file that the next save of the target removes.
        LinkUnnamed();
    }
    if (::rename(tempName_.c_str(), target_.c_str()) != 0) {
        throw EWriteError(errno);
    }
    committed_ = true;
    // The bytes are on the disk since the sync; closing can no longer lose any of them.
    Discard();
    SyncFolderOf(target_);
    ReleaseTarget();
}

void TAtomicFileStream::LockTarget(const std::string& fileName) {
    // The target is looked at through the descriptor that holds it, so that neither a FIFO nor
    // an entry swapped for one can make the save wait.
    struct stat info {};
    std::string refusal;
    targetHandle_ = OpenRegularFile(target_, O_WRONLY, info, refusal);
    if (targetHandle_ < 0 && refusal.empty() && errno == ENOENT) {
        return;
    }
    if (targetHandle_ < 0 || ::flock(targetHandle_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ReleaseTarget();
        throw EFCreateError(fileName, refusal.empty() ? error : 0, refusal);
    }
}

int TAtomicFileStream::CreateUnnamed(mode_t mode) {
    const int handle = ::open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (handle < 0) {
        return -1;
    }
    // Without /proc the file could not be given its name at the end; better a named file now.
    struct stat info {};
    if (::stat(DescriptorPath(handle).c_str(), &info) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

int TAtomicFileStream::CreateNamed(mode_t mode) {
    const std::string prefix = TempFilePrefix(target_);
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        const std::string name = prefix + std::to_string(attempt) + ".tmp";
        const int handle = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (handle >= 0) {
            tempName_ = name;
            return handle;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return -1;
}

void TAtomicFileStream::LinkUnnamed() {
    const std::string prefix = TempFilePrefix(target_);
    const std::string source = DescriptorPath(Handle());
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        const std::string name = prefix + std::to_string(attempt) + ".tmp";
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tempName_ = name;
            return;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    throw EWriteError(errno);
}

void TAtomicFileStream::ReleaseTarget() {
    if (targetHandle_ >= 0) {
        ::close(targetHandle_);
        targetHandle_ = -1;
    }
}
