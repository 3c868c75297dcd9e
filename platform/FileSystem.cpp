#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <string_view>

namespace {

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Wildcard matching that remembers the last "*" and lets it take one more character whenever
// the rest fails, which needs no recursion and stays linear for ordinary masks.
bool Matches(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// As many links as the system itself follows in one path before it reports a loop.
constexpr int MaxLinkHops = 40;

// The target of the link at `path` as written in the link, or an empty string.
std::string ReadLink(const std::string& path, std::size_t sizeHint) {
    std::string target(sizeHint + 1, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return std::string();
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        // The link changed since it was looked at and grew; try again with room to spare.
        target.resize(target.size() * 2);
    }
}

}  // namespace

std::string FollowLinks(const std::string& fileName) {
    std::string path = fileName;
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        const std::string target = ReadLink(path, static_cast<std::size_t>(info.st_size));
        if (target.empty()) {
            return path;
        }
        if (target.front() == '/') {
            path = target;
        } else {
            const std::size_t slash = path.rfind('/');
            path =
                (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
        }
    }
    return std::string();
}

bool EntryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 || errno == ELOOP;
}

std::string EntryKind(mode_t mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return std::string();
        case S_IFDIR:
            return "a directory";
        case S_IFIFO:
            return "a FIFO";
        case S_IFCHR:
            return "a character device";
        case S_IFBLK:
            return "a block device";
        case S_IFSOCK:
            return "a socket";
        case S_IFLNK:
            return "a symbolic link";
        default:
            return "not a file";
    }
}

int OpenRegularFile(const std::string& path, int flags, struct stat& info, std::string& refusal,
                    bool allowCharDevice) {
    refusal.clear();
    // Without O_NONBLOCK, opening a FIFO waits for the other end and opening a device may wait
    // for the device. O_NOCTTY keeps a terminal from becoming the process's own.
    const int handle = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (handle < 0) {
        const int error = errno;
        struct stat seen {};
        if (error == ELOOP) {
            refusal = "a loop of symbolic links";
        } else if (::stat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
            // Such as a FIFO without a reader opened for writing, or a folder opened to write.
            refusal = EntryKind(seen.st_mode) + ", not a regular file";
        }
        errno = error;
        return -1;
    }
    if (::fstat(handle, &info) != 0) {
        const int error = errno;
        ::close(handle);
        errno = error;
        return -1;
    }
    if (!S_ISREG(info.st_mode) && !(allowCharDevice && S_ISCHR(info.st_mode))) {
        refusal = EntryKind(info.st_mode) + ", not a regular file";
        ::close(handle);
        return -1;
    }
    // Reads and writes of the file wait as usual; for a regular file the flag changes nothing,
    // but a device would otherwise answer "try again".
    const int status = ::fcntl(handle, F_GETFL);
    if (status < 0 || ::fcntl(handle, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> FindFiles(const std::string& mask) {
    const std::size_t slash = mask.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : mask.substr(0, slash));
    const std::string_view pattern =
        std::string_view(mask).substr(slash == std::string::npos ? 0 : slash + 1);

    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) {
        return names;
    }
    const std::string prefix = folder == "/" ? "/" : folder + "/";
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name.empty() || name.front() == '.' || !Matches(name, pattern)) {
            continue;
        }
        if (FileExists(prefix + std::string(name))) {
            names.emplace_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t WriteAll(int handle, const char* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(handle, bytes + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}
