#include "platform/TAtomicFileStream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/Exception.h"

namespace {

// Where the new file of `target` goes: its folder, and a hidden name that the directory listing
// skips, so that a file left behind by a crash is never taken for a store file.
std::string TempPrefix(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + "." + std::to_string(::getpid()) + "-";
}

// The path that a symbolic link finally names, so that the link itself stays in place.
std::string ResolveLink(const std::string& fileName) {
    struct stat info {};
    if (::lstat(fileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return fileName;
    }
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(fileName.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : fileName;
}

void SyncFolderOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : fileName.substr(0, slash));
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        // The rename has happened; a folder that cannot be synced only makes it less durable.
        ::fsync(handle);
        ::close(handle);
    }
}

}  // namespace

TAtomicFileStream::TAtomicFileStream(const std::string& fileName) : target_(ResolveLink(fileName)) {
    // The new file gets the old one's permissions; a file that did not exist gets what a plain
    // creation would give it (0666 less the umask).
    mode_t createMode = 0666;
    bool keepMode = false;
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            throw EFCreateError(fileName);
        }
        targetHandle_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (targetHandle_ < 0 || ::flock(targetHandle_, LOCK_EX | LOCK_NB) != 0) {
            ReleaseTarget();
            throw EFCreateError(fileName);
        }
        createMode = 0600;
        keepMode = true;
    }
    const std::string prefix = TempPrefix(target_);
    int handle = -1;
    for (int attempt = 0; attempt < 100 && handle < 0; ++attempt) {
        tempName_ = prefix + std::to_string(attempt) + ".tmp";
        handle = ::open(tempName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (handle < 0 && errno != EEXIST) {
            break;
        }
    }
    if (handle < 0 || (keepMode && ::fchmod(handle, info.st_mode & 07777) != 0)) {
        if (handle >= 0) {
            ::close(handle);
            ::unlink(tempName_.c_str());
        }
        ReleaseTarget();
        throw EFCreateError(fileName);
    }
    Attach(handle, tempName_);
}

TAtomicFileStream::~TAtomicFileStream() {
    if (!committed_) {
        Discard();
        ::unlink(tempName_.c_str());
    }
    ReleaseTarget();
}

void TAtomicFileStream::Commit() {
    Sync();
    Close();
    if (::rename(tempName_.c_str(), target_.c_str()) != 0) {
        throw EWriteError();
    }
    committed_ = true;
    SyncFolderOf(target_);
    ReleaseTarget();
}

void TAtomicFileStream::ReleaseTarget() {
    if (targetHandle_ >= 0) {
        ::close(targetHandle_);
        targetHandle_ = -1;
    }
}
