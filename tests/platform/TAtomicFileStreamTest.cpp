#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/EFCreateError.h"
#include "platform/TAtomicFileStream.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TTempDir.h"

TEST(TAtomicFileStreamTest, CommitPutsTheNewContentInPlace) {
    TTempDir dir;
    const std::string path = dir.Write("a.VMF", "old");
    ::chmod(path.c_str(), 0640);
    {
        TAtomicFileStream stream(path);
        stream.WriteBuffer("new content", 11);
        EXPECT_EQ(TTempDir::Read(path), "old");
        stream.Commit();
    }
    EXPECT_EQ(TTempDir::Read(path), "new content");
    EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"a.VMF"});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
}

TEST(TAtomicFileStreamTest, CommitMakesAFileThatDidNotExist) {
    TTempDir dir;
    const std::string path = dir.File("new.VMF");
    {
        TAtomicFileStream stream(path);
        stream.WriteBuffer("x", 1);
        stream.Commit();
    }
    EXPECT_EQ(TTempDir::Read(path), "x");
    EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"new.VMF"});
}

// A save larger than the steps in which the written bytes are handed to the disk, written in
// pieces of every size, small ones through the buffer and large ones past it, must reach the
// file byte for byte.
TEST(TAtomicFileStreamTest, ALargeSaveInPiecesOfEverySizeArrivesWhole) {
    TTempDir dir;
    const std::string path = dir.Write("a.VMF", "old");
    const auto pieceSize = [](std::size_t i) {
        return i % 5 == 4 ? 300'000 + i : 1 + i * 7919 % 4000;
    };
    std::string expected;
    for (std::size_t i = 0; expected.size() < (std::size_t{13} << 20); ++i) {
        expected.append(pieceSize(i), static_cast<char>('a' + i % 26));
    }
    {
        TAtomicFileStream stream(path);
        std::size_t at = 0;
        for (std::size_t i = 0; at < expected.size(); ++i) {
            const std::size_t size = std::min(expected.size() - at, pieceSize(i));
            stream.WriteBuffer(expected.data() + at, size);
            at += size;
        }
        stream.Commit();
    }
    EXPECT_EQ(TTempDir::Read(path), expected);
}

// A write that stops half-way, for any reason, must leave the old file exactly as it was and
// no new file behind.
TEST(TAtomicFileStreamTest, WithoutCommitTheOldFileStaysAndTheNewOneGoes) {
    TTempDir dir;
    const std::string path = dir.Write("a.VMF", "old content");
    {
        TAtomicFileStream stream(path);
        stream.WriteBuffer(std::string(200'000, 'n').data(), 200'000);
    }
    EXPECT_EQ(TTempDir::Read(path), "old content");
    EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"a.VMF"});
}

// A link is always written through: the file it names is replaced, or made when it does not
// exist yet, as a plain creation through the link would make it; the link stays a link.
TEST(TAtomicFileStreamTest, ALinkIsWrittenThroughWhetherItsTargetExistsOrNot) {
    struct Case {
        const char* how;
        const char* linkTo;  // relative to the test's folder unless absolute
        const char* written;
    };
    const Case cases[] = {
        {"to an existing file", "real.VMF", "real.VMF"},
        {"to a file that does not exist yet", "new.VMF", "new.VMF"},
        {"relative, into a sub-folder", "sub/inner.VMF", "sub/inner.VMF"},
        {"to a link to a file that does not exist yet", "second-link", "end.VMF"},
    };
    for (const Case& c : cases) {
        TTempDir dir;
        dir.Write("real.VMF", "old");
        std::filesystem::create_directory(dir.File("sub"));
        std::filesystem::create_symlink("end.VMF", dir.File("second-link"));
        const std::string link = dir.File("link.VMF");
        std::filesystem::create_symlink(c.linkTo, link);
        {
            TAtomicFileStream stream(link);
            EXPECT_EQ(stream.TargetName(), dir.File(c.written)) << c.how;
            stream.WriteBuffer("new", 3);
            stream.Commit();
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.how;
        EXPECT_EQ(std::filesystem::read_symlink(link), c.linkTo) << c.how;
        EXPECT_EQ(TTempDir::Read(dir.File(c.written)), "new") << c.how;
        EXPECT_EQ(TTempDir::Read(link), "new") << c.how;
    }
}

// A loop of links names no file, and a link into a folder that does not exist names one that
// cannot be made; both fail as a creation, and neither the links nor the folder change.
TEST(TAtomicFileStreamTest, ALinkThatNamesNoFileThatCanBeMadeFails) {
    TTempDir dir;
    std::filesystem::create_symlink("loop-b", dir.File("loop-a"));
    std::filesystem::create_symlink("loop-a", dir.File("loop-b"));
    std::filesystem::create_symlink("missing/a.VMF", dir.File("nowhere"));
    for (const auto& [name, why] :
         {std::pair{"loop-a", ": a loop of symbolic links"}, std::pair{"nowhere", ""}}) {
        const std::string path = dir.File(name);
        try {
            TAtomicFileStream stream(path);
            ADD_FAILURE() << "opened " << name;
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(), "Cannot create file " + path + why);
        }
        EXPECT_TRUE(std::filesystem::is_symlink(path)) << name;
    }
    EXPECT_EQ(EntryNames(dir.Path()), (std::vector<std::string>{"loop-a", "loop-b", "nowhere"}));
}

// A target that is no file is refused without waiting, a FIFO with a reader at its other end
// as well as one without (a plain open for writing waits for a reader), and the message says
// what stands there.
TEST(TAtomicFileStreamTest, TargetsThatCannotBeReplacedFailAsCreation) {
    TTempDir dir;
    const std::string locked = dir.Write("locked.VMF", "held");
    const int holder = ::open(locked.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::string folder = dir.File("sub.VMF");
    std::filesystem::create_directory(folder);
    const std::string noFolder = dir.File("missing/a.VMF");
    const std::string fifo = dir.File("fifo.VMF");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string readFifo = dir.File("read-fifo.VMF");
    ASSERT_EQ(::mkfifo(readFifo.c_str(), 0600), 0);
    const int reader = ::open(readFifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    const std::string notFile = ", not a regular file";
    struct TCase {
        std::string Path;
        std::string Why;
        int ErrorNumber;
    };
    const TCase cases[] = {
        {locked, "", EWOULDBLOCK},
        {folder, "a directory" + notFile, 0},
        {noFolder, "", ENOENT},
        {fifo, "a FIFO" + notFile, 0},
        {readFifo, "a FIFO" + notFile, 0},
        {"/dev/null", "a character device" + notFile, 0},
    };
    for (const auto& [path, why, errorNumber] : cases) {
        try {
            TAtomicFileStream stream(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(), "Cannot create file " + path + (why.empty() ? "" : ": " + why));
            EXPECT_EQ(e.ErrorNumber(), errorNumber) << path;
            if (!why.empty()) {
                EXPECT_EQ(e.Reason(), why) << path;
            }
        }
    }
    ::close(reader);
    ::close(holder);
    EXPECT_EQ(TTempDir::Read(locked), "held");
    EXPECT_EQ(EntryNames(dir.Path()),
              (std::vector<std::string>{"fifo.VMF", "locked.VMF", "read-fifo.VMF", "sub.VMF"}));
}

namespace {

// Runs a save of `path` in a child process that dies part-way through the write, as a program
// killed by the user or stopped by the file size limit would, and waits for it.
void SaveAndDie(const std::string& path, TAtomicFileStream::TTempFile tempFile, int signal) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        try {
            TAtomicFileStream stream(path, tempFile);
            const std::string bytes(100'000, 'n');
            if (signal == SIGXFSZ) {
                rlimit limit{50'000, 50'000};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            stream.WriteBuffer(bytes.data(), bytes.size());
            stream.Flush();
            ::raise(signal);
        } catch (...) {
        }
        // Only reached when the save failed instead of dying, which the parent reports.
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
}

}  // namespace

// A save that is killed while it writes leaves the old file, and no other file, behind.
TEST(TAtomicFileStreamTest, AKilledSaveLeavesNothingBehind) {
    for (const int signal : {SIGKILL, SIGXFSZ}) {
        TTempDir dir;
        const std::string path = dir.Write("a.VMF", "old");
        SaveAndDie(path, TAtomicFileStream::tfUnnamed, signal);
        EXPECT_EQ(TTempDir::Read(path), "old") << strsignal(signal);
        EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"a.VMF"}) << strsignal(signal);
    }
}

// Where new files must have a name, a killed save leaves its hidden file; the next save of the
// same target removes it.
TEST(TAtomicFileStreamTest, TheNextSaveRemovesWhatAKilledNamedSaveLeft) {
    TTempDir dir;
    const std::string path = dir.Write("a.VMF", "old");
    SaveAndDie(path, TAtomicFileStream::tfNamed, SIGKILL);
    const std::vector<std::string> first = EntryNames(dir.Path());
    ASSERT_EQ(first.size(), 2U);
    // A save that is killed itself still removes what the one before it left.
    SaveAndDie(path, TAtomicFileStream::tfNamed, SIGKILL);
    const std::vector<std::string> second = EntryNames(dir.Path());
    ASSERT_EQ(second.size(), 2U);
    EXPECT_NE(second, first);
    {
        TAtomicFileStream stream(path, TAtomicFileStream::tfNamed);
        EXPECT_TRUE(stream.HasNamedTempFile());
        stream.WriteBuffer("new", 3);
        stream.Commit();
    }
    EXPECT_EQ(TTempDir::Read(path), "new");
    EXPECT_EQ(EntryNames(dir.Path()), std::vector<std::string>{"a.VMF"});
}

namespace {

// What happened in `folder` while a watch was on it, one line per event: the entry's name and
// what happened to it. A file without a name shows as "#" and its inode number.
class TFolderEvents {
public:
    explicit TFolderEvents(const std::filesystem::path& folder)
        : handle_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(::inotify_add_watch(handle_, folder.c_str(), IN_ALL_EVENTS), 0);
    }
    ~TFolderEvents() { ::close(handle_); }

    /// The events since the watch began, in order; each is returned once.
    std::vector<std::string> Read() const {
        std::vector<std::string> events;
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t length = 0;
        while ((length = ::read(handle_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                at += sizeof(inotify_event) + event->len;
                const std::string name = event->len > 0 ? event->name : "";
                events.push_back(name + ": " + Words(event->mask));
            }
        }
        return events;
    }

private:
    static std::string Words(uint32_t mask) {
        const std::pair<uint32_t, const char*> words[] = {
            {IN_CREATE, "created"}, {IN_OPEN, "opened"},        {IN_MODIFY, "written"},
            {IN_ATTRIB, "changed"}, {IN_CLOSE_WRITE, "closed"}, {IN_CLOSE_NOWRITE, "closed"},
            {IN_ACCESS, "read"},    {IN_MOVED_FROM, "renamed"}, {IN_MOVED_TO, "renamed to"},
            {IN_DELETE, "removed"},
        };
        std::string text;
        for (const auto& [bit, word] : words) {
            if ((mask & bit) != 0) {
                text += text.empty() ? word : std::string(" ") + word;
            }
        }
        return text;
    }

    int handle_;
};

}  // namespace

// A new file without a name gets one only to be renamed over the target: nothing happens in
// the folder between the two (before, the file was closed under its name in between), so that
// a process killed at that very point is the only way to leave it, and the next save removes
// what that leaves.
TEST(TAtomicFileStreamTest, TheNewFileHasANameOnlyFromItsLinkToItsRename) {
    TTempDir dir;
    const std::string path = dir.Write("a.VMF", "old");
    const TFolderEvents events(dir.Path());
    {
        TAtomicFileStream stream(path);
        stream.WriteBuffer("new", 3);
        stream.Commit();
    }
    EXPECT_EQ(TTempDir::Read(path), "new");
    const std::vector<std::string> seen = events.Read();
    const auto named = std::find_if(seen.begin(), seen.end(), [](const std::string& event) {
        return event.rfind(".a.VMF.", 0) == 0 && event.ends_with(": created");
    });
    ASSERT_NE(named, seen.end()) << testing::PrintToString(seen);
    ASSERT_NE(named + 1, seen.end());
    const std::string name = named->substr(0, named->find(':'));
    EXPECT_EQ(*(named + 1), name + ": renamed") << testing::PrintToString(seen);
}
