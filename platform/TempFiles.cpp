#include "platform/TempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <limits>
#include <memory>
#include <string_view>

namespace {

struct TPathParts {
    std::string Folder;  // with its final "/", or empty for the current folder
    std::string Name;
};

TPathParts Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {std::string(), path};
    }
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Reads the decimal number at the start of `text` into `value` and returns what follows, or
// nothing when `text` does not start with a digit.
bool ReadNumber(std::string_view& text, long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// The process id in the name of a temporary file of the target named `name`, or 0 when
// `entry` is not one.
pid_t CreatorOf(std::string_view entry, const std::string& name) {
    const std::string start = "." + name + ".";
    if (entry.substr(0, start.size()) != start) {
        return 0;
    }
    entry.remove_prefix(start.size());
    long long pid = 0;
    long long attempt = 0;
    if (!ReadNumber(entry, pid) || entry.empty() || entry.front() != '-') {
        return 0;
    }
    entry.remove_prefix(1);
    if (!ReadNumber(entry, attempt) || entry != ".tmp" || pid <= 0 ||
        pid > std::numeric_limits<pid_t>::max() || attempt < 0) {
        return 0;
    }
    return static_cast<pid_t>(pid);
}

bool Runs(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A file that a live writer holds is locked by it, also when that writer runs where its
// process id means nothing here (another machine sharing the folder).
bool HeldByAWriter(const std::string& path) {
    // Not a wait for a FIFO that someone put there under such a name.
    const int handle = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        return true;
    }
    struct stat info {};
    const bool held = ::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) ||
                      ::flock(handle, LOCK_EX | LOCK_NB) != 0;
    ::close(handle);
    return held;
}

}  // namespace

std::string TempFilePrefix(const std::string& target) {
    const TPathParts parts = Split(target);
    return parts.Folder + "." + parts.Name + "." + std::to_string(::getpid()) + "-";
}

void RemoveStaleTempFiles(const std::string& target) {
    const TPathParts parts = Split(target);
    const std::string folder = parts.Folder.empty() ? "." : parts.Folder;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) {
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const pid_t creator = CreatorOf(entry->d_name, parts.Name);
        if (creator == 0 || Runs(creator)) {
            continue;
        }
        const std::string path = parts.Folder + entry->d_name;
        if (!HeldByAWriter(path)) {
            ::unlink(path.c_str());
        }
    }
}
