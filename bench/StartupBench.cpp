// The whole start-up of the real program, from exec to the first paint of its tree view, with
// a data folder of 100 store files holding 1,000,000 notes, against starting it with an empty
// data folder and reading those files with the parse floor (TParseFloor), with the files in the
// page cache and out of it; and, for information, against the empty start and a plain read of
// the files into fresh pages of the size the store's heap uses. A probe loaded with LD_PRELOAD
// reports the first paint and ends the program.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/FreshProcess.h"
#include "bench/PageCache.h"
#include "bench/StoreFixtures.h"
#include "bench/TBenchTable.h"
#include "bench/TFreshBuffer.h"
#include "bench/TInterleavedRun.h"

extern char** environ;

namespace {

constexpr int PaintTimeoutMs = 30'000;

// The program's environment: the home whose data folder it reads, the offscreen platform, the
// Russian locale of its users, and the probe.
std::vector<std::string> Environment(const std::string& home, int probeFd) {
    static const char* const replaced[] = {
        "HOME=", "LD_PRELOAD=", "LC_ALL=", "QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR="};
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        bool keep = true;
        for (const char* name : replaced) {
            keep = keep && variable.rfind(name, 0) != 0;
        }
        if (keep) {
            env.push_back(variable);
        }
    }
    env.push_back("HOME=" + home);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("LC_ALL=ru_RU.UTF-8");
    env.push_back("XDG_RUNTIME_DIR=" + BenchInputs().Scratch + "/runtime");
    env.push_back(std::string("LD_PRELOAD=") + VESTAMOOR_PAINT_PROBE);
    env.push_back("VESTAMOOR_PAINT_PROBE_FD=" + std::to_string(probeFd));
    return env;
}

// Waits for the probe's byte; false when the program ends or takes too long without it.
bool WaitForProbe(int fd) {
    pollfd wait{fd, POLLIN, 0};
    char painted = 0;
    return ::poll(&wait, 1, PaintTimeoutMs) == 1 && ::read(fd, &painted, 1) == 1;
}

// Starts the program with `home` and returns the milliseconds until its first paint.
double StartProgram(const std::string& home) {
    // Only the end the probe writes to goes to the program.
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0 || ::fcntl(pipe[1], F_SETFD, 0) != 0) {
        throw std::runtime_error("no pipe for the probe");
    }
    std::vector<std::string> env = Environment(home, pipe[1]);
    std::vector<char*> envp;
    for (std::string& variable : env) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string program = VESTAMOOR_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    pid_t child = 0;
    PrimeFreeMemory();
    const auto start = std::chrono::steady_clock::now();
    const int spawned = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data());
    ::close(pipe[1]);
    const bool painted = spawned == 0 && WaitForProbe(pipe[0]);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    ::close(pipe[0]);
    if (spawned == 0) {
        if (!painted) {
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    if (!painted) {
        throw std::runtime_error("the program did not paint its tree view: " + program);
    }
    return took.count();
}

std::vector<std::string> DataFilePaths() {
    std::vector<std::string> paths;
    for (const TStoreFileFacts& file : BenchInputs().DataFiles) {
        paths.push_back(file.Path);
    }
    return paths;
}

double Took(std::chrono::steady_clock::time_point start) {
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

double ReadDataFolder() {
    const std::vector<std::string> paths = DataFilePaths();
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<TFreshBuffer> buffer = ReadIntoFreshPages(paths);
    return Took(start);
}

// The files of the data folder, one after the other, into the trees of one parse floor, as the
// store reads them into one heap, in a fresh process as the program reads them.
double ParseDataFolder(bool cold) {
    if (cold) {
        EvictFromPageCache(DataFilePaths());
    }
    return InFreshProcess({"--time", "parse-datafolder", BenchInputs().Fixtures});
}

void BM_StartUp(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        run.Add("startup", [] { return StartProgram(BenchInputs().FullHome); });
        run.Add("startup.empty", [] { return StartProgram(BenchInputs().EmptyHome); });
        run.Add("startup.parse", [] { return ParseDataFolder(false); });
        run.Add("startup.read", ReadDataFolder);
    });
    BenchTable().Sum("startup.floor", {"startup.empty", "startup.parse"});
    BenchTable().Sum("startup.floor.read", {"startup.empty", "startup.read"});
}

void BM_StartUpCold(benchmark::State& state) {
    RunInterleaved(state, 5, [](TInterleavedRun& run) {
        run.Add("startup.cold", [] {
            EvictFromPageCache(DataFilePaths());
            return StartProgram(BenchInputs().FullHome);
        });
        run.Add("startup.cold.empty", [] { return StartProgram(BenchInputs().EmptyHome); });
        run.Add("startup.cold.parse", [] { return ParseDataFolder(true); });
    });
    BenchTable().Sum("startup.floor.cold", {"startup.cold.empty", "startup.cold.parse"});
}

}  // namespace

VESTAMOOR_INTERLEAVED(BM_StartUp);
VESTAMOOR_INTERLEAVED(BM_StartUpCold);
