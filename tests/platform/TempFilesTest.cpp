#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TempFiles.h"
#include "tests/support/TStoreBytes.h"
#include "tests/support/TTempDir.h"

namespace {

// The id of a process that has ended and been waited for, so that no process runs under it.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(TempFilesTest, NamesAreHiddenBesideTheTargetAndCarryTheProcessId) {
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(TempFilePrefix("/data/Trash.DAT"), "/data/.Trash.DAT." + pid + "-");
    EXPECT_EQ(TempFilePrefix("/Trash.DAT"), "/.Trash.DAT." + pid + "-");
    EXPECT_EQ(TempFilePrefix("a.VMF"), ".a.VMF." + pid + "-");
}

// Only the temporary files of this target are looked at, and of those only the ones whose
// process has ended and that no open file holds are removed.
TEST(TempFilesTest, TheSweepRemovesOnlyTheTargetsFilesOfEndedProcesses) {
    TTempDir dir;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    std::vector<std::string> kept = {
        "a.VMF",
        ".a.VMF." + running + "-0.tmp",       // its process still runs
        ".a.VMF." + ended + "-7.tmp.bak",     // not a temporary file's name
        ".a.VMF." + ended + ".tmp",           // no attempt number
        ".a.VMF.x" + ended + "-0.tmp",        // no process id
        ".b.VMF." + ended + "-0.tmp",         // another target's
        "a.VMF." + ended + "-0.tmp",          // not hidden
        ".a.VMF." + ended + "-2.tmp",         // held open and locked by a writer
        ".a.VMF.99999999999999999999-0.tmp",  // no process id fits
    };
    const std::vector<std::string> removed = {
        ".a.VMF." + ended + "-0.tmp",
        ".a.VMF." + ended + "-13.tmp",
    };
    for (const std::string& name : kept) {
        dir.Write(name, "x");
    }
    for (const std::string& name : removed) {
        dir.Write(name, "x");
    }
    const int writer = ::open(dir.File(".a.VMF." + ended + "-2.tmp").c_str(), O_RDWR);
    ASSERT_EQ(::flock(writer, LOCK_EX | LOCK_NB), 0);
    // No file that a save made: a FIFO under such a name stays, and looking at it must not
    // wait for a writer at its other end.
    const std::string fifo = ".a.VMF." + ended + "-5.tmp";
    ASSERT_EQ(::mkfifo(dir.File(fifo).c_str(), 0600), 0);
    kept.push_back(fifo);

    RemoveStaleTempFiles(dir.File("a.VMF"));
    ::close(writer);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(EntryNames(dir.Path()), expected);
}
