/*
 * Makes a staging folder in the target's own parent, so that `Commit` can put it in place with a
 * rename, which does not work across file systems. The constructor sweeps folders left by dead
 * processes, then claims a name holding its own process id; the caller fills `Path()` and calls
 * `Commit`. Until `committed_` is set, the destructor removes what `path_` names. `NamePrefix`
 * serves both making and sweeping, so the two agree on the form of the name.
 */
#include "vmf/TStagedFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/Exception.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"

namespace {

// How many names are tried before the folder counts as taking no new folder.
constexpr int MaxAttempts = 100;

// The start of the name: the target's name, cut so that the whole name fits the 255 bytes a
// name may have.
std::string NamePrefix(const std::string& target) {
    std::string name = std::filesystem::path(target).filename().string();
    std::size_t length = std::min<std::size_t>(name.size(), 200);
    // Steps back while the cut would fall inside a UTF-8 character. With a two-byte character at
    // bytes 199 and 200 of a longer name, byte 200 is a continuation byte, so 199 bytes are kept.
    // The prefix takes at most 206 bytes, leaving 49 for the process id and number.
    while (length > 0 && length < name.size() &&
           (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) {
        --length;
    }
    return "." + name.substr(0, length) + ".vmf-";
}

std::string Prefix(const std::string& target) {
    const std::string parent = std::filesystem::path(target).parent_path().string();
    return (parent.empty() ? "" : parent + "/") + NamePrefix(target);
}

[[noreturn]] void Fail(const std::string& path, const std::string& what, int error) {
    throw EToolError(ExitUsage, path, what + ": " + Exception::SystemReason(error));
}

}  // namespace

TStagedFolder::TStagedFolder(const std::string& target) : target_(target) {
    SweepStale();
    const std::string prefix = Prefix(target) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const std::string path = prefix + std::to_string(attempt);
        if (::mkdir(path.c_str(), 0777) == 0) {
            path_ = path;
            return;
        }
        if (errno != EEXIST) {
            Fail(target, "cannot make a folder beside it", errno);
        }
    }
    Fail(target, "cannot make a folder beside it", EEXIST);
}

TStagedFolder::~TStagedFolder() {
    if (!committed_ && !path_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
}

void TStagedFolder::Commit(bool replace) {
    struct stat info {};
    // `lstat` does not follow a link, so a link at the target counts as existing even when it
    // points nowhere.
    if (::lstat(target_.c_str(), &info) == 0) {
        if (!replace) {
            Fail(target_, "cannot put the export in place", EEXIST);
        }
        // The old tree goes out and the new one in at once; the old one is then removed from
        // its new place.
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0) {
            Fail(target_, "cannot put the export in place", errno);
        }
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        committed_ = true;
        return;
    }
    // The flag makes the rename fail if something has appeared at the target since the `lstat`.
    if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
        Fail(target_, "cannot put the export in place", errno);
    }
    committed_ = true;
}

void TStagedFolder::SweepStale() const {
    const std::filesystem::path target(target_);
    const std::filesystem::path parent =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    const std::string prefix = NamePrefix(target_);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !entry.is_directory(error) || entry.is_symlink(error)) {
            continue;
        }
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        const long pid = std::atol(rest.substr(0, dash).c_str());
        // Signal 0 only asks whether the process exists. "4711-0" gives the id 4711; text without
        // a number gives 0, which `kill` would take as the caller's process group. Another user's
        // live process answers `EPERM`, so only `ESRCH` counts as gone.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}
