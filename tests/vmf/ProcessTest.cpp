/*
 * Runs the built executable as a separate process and checks what a calling script relies on:
 * which stream gets which text, and the exit status. The cases cover status 0 for success, 1 for a
 * search without a match and 2 for a failure.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include <string>

#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfFixtures.h"
#include "tests/vmf/VmfRun.h"

// The executable as a shell runs it: results on standard output, messages on standard error,
// the exit status, and no progress line where standard error is no terminal.

namespace {

TEST(ProcessTest, ResultsAndMessagesGoTheirOwnWays) {
    TTempDir dir;
    WriteWorkStore(dir.File("Work.VMF"));
    const TVmfRun version = RunVmfProcess({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "vmf 0.1.0\n");

    const TVmfRun tree = RunVmfProcess({"tree", "--depth", "0", dir.File("Work.VMF")});
    EXPECT_EQ(tree.Status, 0);
    EXPECT_EQ(tree.Out, "Работа (12)\n");
    EXPECT_EQ(tree.Err, "");

    // A file that cannot be opened does not hide the result for the other one: the good store is
    // still reported, while the status becomes 2.
    const TVmfRun missing = RunVmfProcess({"check", dir.File("Work.VMF"), dir.File("none.VMF")});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(missing.Out, dir.File("Work.VMF") + ": ok, 6 notes, 6 folders\n");
    EXPECT_EQ(missing.Err,
              "vmf: " + dir.File("none.VMF") + ": cannot open: No such file or directory\n");

    const TVmfRun nothing = RunVmfProcess({"find", dir.File("Work.VMF"), "nowhere"});
    EXPECT_EQ(nothing.Status, 1);
    EXPECT_EQ(nothing.Out + nothing.Err, "");
}

TEST(ProcessTest, AFullDiskForStandardOutputIsAFailure) {
    TTempDir dir;
    WriteWorkStore(dir.File("Work.VMF"));
    QProcess process;
    // On Linux, every write to /dev/full fails with "No space left on device". Only standard
    // output is redirected, so the message can still be read from the process.
    process.setStandardOutputFile("/dev/full");
    process.start(QString::fromUtf8(VMF_EXECUTABLE),
                  {"tree", QString::fromStdString(dir.File("Work.VMF"))});
    process.waitForFinished(-1);
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              "vmf: standard output: Stream write error: No space left on device\n");
}

}  // namespace
