/*
 * Times export, find and check of the tool, both inside this process and as a spawned executable,
 * against floors that open the same store directly. AddVmfRows declares the table's rows, and
 * BM_Vmf adds runs under the same names, which tie the two together. Each timing function returns
 * milliseconds and leaves its cleanup outside the timed span. One export has to run before the
 * others are added, because its size decides how much the export's floor writes.
 */
#include "bench/VmfBench.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "VM/TVestamoorFile.h"
#include "bench/FreshProcess.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTable.h"
#include "bench/TInterleavedRun.h"
#include "platform/TMemoryStream.h"
#include "vmf/TConsole.h"
#include "vmf/TVmfTool.h"

// Passed to posix_spawn so that the child gets this process's environment.
extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;
using TGoal = TBenchTable::TGoal;

constexpr int Rounds = 7;

// Two words of three letters: a few thousand of the million notes hold both.
const QStringList Words = {QString::fromUtf8("кот"), QString::fromUtf8("на")};

double Milliseconds(TClock::time_point start, TClock::time_point stop) {
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

// The tool run in this process: the stores it read are taken apart only after the clock has
// stopped, since the executable leaves them to the system when it ends.
double RunTool(const QStringList& arguments, int expected) {
    // Both outputs are collected in memory, so no terminal or pipe adds to the time, and the error
    // text is at hand for the exception below.
    TMemoryStream out;
    TMemoryStream err;
    TConsole console(out, err, false);
    auto tool = std::make_unique<TVmfTool>(console);
    const TClock::time_point start = TClock::now();
    const int status = tool->Run(arguments);
    const TClock::time_point stop = TClock::now();
    if (status != expected) {
        throw std::runtime_error("vmf " + arguments.join(' ').toStdString() +
                                 " failed: " + err.Bytes());
    }
    // Freeing the tool here keeps that cost off the clock, and the trim returns free heap memory
    // to the system, so that the next run does not profit from what this one left behind.
    tool.reset();
    ::malloc_trim(0);
    return Milliseconds(start, stop);
}

// The executable in a process of its own, standard output going nowhere.
double RunExecutable(const std::vector<std::string>& arguments, int expected) {
    // Owns the strings that argv points into, so it must not change once the pointers are taken.
    // Its first element is both the path to start and the child's argv[0].
    std::vector<std::string> line{VMF_EXECUTABLE};
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& part : line) {
        argv.push_back(part.data());
    }
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Called before the clock starts, so its own cost is in no figure.
    PrimeFreeMemory();
    const TClock::time_point start = TClock::now();
    pid_t child = 0;
    // If the spawn fails, the status stays -1. Its low seven bits are all set, which WIFEXITED
    // does not take for a normal exit, so the check below throws.
    int status = -1;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        ::waitpid(child, &status, 0);
    }
    // The span runs from the spawn until the child has been waited for, so it includes process
    // start and the teardown at its end.
    const TClock::time_point stop = TClock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expected) {
        throw std::runtime_error("the executable vmf failed");
    }
    return Milliseconds(start, stop);
}

// The object is made before the clock starts and released after it stops, which leaves only the
// reading of the store in the figure.
double Open() {
    auto file = std::make_unique<TVestamoorFile>(nullptr);
    const TClock::time_point start = TClock::now();
    file->Open(BenchInputs().BigStore.Path);
    const TClock::time_point stop = TClock::now();
    file.reset();
    ::malloc_trim(0);
    return Milliseconds(start, stop);
}

// Writes `bytes` bytes the way a durable save does: a new file, the bytes in large blocks, a
// wait for the disk and a rename into place.
void WriteBytes(const std::string& target, std::uintmax_t bytes) {
    static const std::string block(1 << 20, 'x');
    const std::string temp = target + ".tmp";
    const int handle = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::uintmax_t left = bytes;
    while (handle >= 0 && left > 0) {
        // The last block is cut to what is left: 2.5 MiB goes out as 1, 1 and 0.5 MiB.
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size()));
        // An error or a short write leaves the loop with `left` above 0, which the check below
        // turns into an exception.
        if (::write(handle, block.data(), n) != static_cast<ssize_t>(n)) {
            break;
        }
        left -= n;
    }
    // The fsync is tried only after every byte was written, and it must succeed before the rename,
    // so the target name never stands for a partly written file.
    if (handle < 0 || left > 0 || ::fsync(handle) != 0) {
        throw std::runtime_error("cannot write " + temp);
    }
    ::close(handle);
    std::filesystem::rename(temp, target);
}

// The floor of an export: reading the store and writing `bytes` bytes, without any conversion
// between them. The store stays in memory during the write and is freed off the clock.
double OpenAndWrite(std::uintmax_t bytes) {
    auto file = std::make_unique<TVestamoorFile>(nullptr);
    const TClock::time_point start = TClock::now();
    file->Open(BenchInputs().BigStore.Path);
    WriteBytes(BenchInputs().Scratch + "/vmf-floor.bin", bytes);
    const TClock::time_point stop = TClock::now();
    file.reset();
    ::malloc_trim(0);
    return Milliseconds(start, stop);
}

}  // namespace

void AddVmfRows(TBenchTable& table) {
    // The third and fourth strings name the measured run and its floor. They have to match the
    // names that BM_Vmf passes to run.Add, so a change in one place needs the same change in the
    // other.
    table.AddRow({"vmf", "export --to json, 1,000,000", "vmf.export", "vmf.export.floor",
                  "open+write same bytes", TGoal::AtMost, 3.0});
    table.AddRow(
        {"vmf", "find, 1,000,000 notes", "vmf.find", "vmf.open", "opening it", TGoal::AtMost, 2.0});
    // Has a floor series of its own, "vmf.open.2", although it runs the same Open as "vmf.open".
    table.AddRow({"vmf", "check, 1,000,000 notes", "vmf.check", "vmf.open.2", "opening it",
                  TGoal::AtMost, 1.2});
    // The whole-process rows carry no goal and share the floors of the rows above, which are
    // measured inside this process.
    table.AddRow({"vmf", "export, whole process", "vmf.process.export", "vmf.export.floor",
                  "open+write same bytes", TGoal::None, 0});
    table.AddRow({"vmf", "find, whole process", "vmf.process.find", "vmf.open", "opening it",
                  TGoal::None, 0});
    table.AddRow({"vmf", "check, whole process", "vmf.process.check", "vmf.open.2", "opening it",
                  TGoal::None, 0});
}

namespace {

void BM_Vmf(benchmark::State& state) {
    const std::string store = BenchInputs().BigStore.Path;
    const std::string json = BenchInputs().Scratch + "/vmf-export.json";
    const QString qStore = QString::fromStdString(store);
    const QString qJson = QString::fromStdString(json);
    RunInterleaved(state, Rounds, [&](TInterleavedRun& run) {
        // This export's time is discarded; it is run for the file it leaves, whose size sets the
        // floor's work.
        RunTool({"export", "--force", qStore, "--to", "json", qJson}, 0);
        const std::uintmax_t exported = std::filesystem::file_size(json);
        BenchTable().AddNote("vmf: the JSON export of the store is " + std::to_string(exported) +
                             " bytes; the floor opens the store and writes as many bytes with "
                             "the same fsync and rename. The tool runs in the bench's process, "
                             "in turns with its floor; the whole-process rows run the "
                             "executable.");
        run.Add("vmf.export", [=] {
            return RunTool({"export", "--force", qStore, "--to", "json", qJson}, 0);
        });
        // `exported` is local to the enclosing lambda, so it is captured by value and stays valid
        // even if the run is called after that lambda has returned.
        run.Add("vmf.export.floor", [=] { return OpenAndWrite(exported); });
        run.Add("vmf.find", [=] { return RunTool(QStringList{"find", qStore} + Words, 0); });
        run.Add("vmf.open", Open);
        run.Add("vmf.check", [=] { return RunTool({"check", qStore}, 0); });
        run.Add("vmf.open.2", Open);
        run.Add("vmf.process.export", [=] {
            return RunExecutable({"export", "--force", store, "--to", "json", json}, 0);
        });
        run.Add("vmf.process.find", [=] {
            // The same two words as in the run inside this process, here as UTF-8, so that both
            // searches do equal work.
            return RunExecutable({"find", store, Words[0].toStdString(), Words[1].toStdString()},
                                 0);
        });
        run.Add("vmf.process.check", [=] { return RunExecutable({"check", store}, 0); });
    });
}

}  // namespace

VESTAMOOR_INTERLEAVED(BM_Vmf);
