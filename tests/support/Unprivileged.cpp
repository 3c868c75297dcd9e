/*
 * As root, forks a child that gives up its privileges, runs `observe` and sends the text through a
 * pipe to the parent; otherwise calls `observe` directly. In the child a std::exception becomes a
 * text starting with "failed: ", whereas in the direct call it reaches the caller.
 */
#include "tests/support/Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "platform/FileSystem.h"

namespace {

constexpr uid_t Nobody = 65534;

// End of file comes only when every write end is closed, so the parent must close its own copy
// before calling this. An interrupted read is retried; any other error returns what has arrived so
// far.
std::string ReadAll(int handle) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(handle, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// The child's whole life: drop every privilege, observe, answer. It leaves with _exit, so that
// nothing of the parent's test run (its exit handlers, its leak check) runs twice.
[[noreturn]] void RunChild(int answer, const std::function<std::string()>& observe) {
    std::string text;
    // The user goes last, because changing the groups still needs root.
    if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0 ||
        ::geteuid() == 0) {
        text = "could not drop the privileges of root";
    } else {
        try {
            text = observe();
        } catch (const std::exception& e) {
            text = std::string("failed: ") + e.what();
        }
    }
    WriteAll(answer, text.data(), text.size());
    ::close(answer);
    ::_exit(0);
}

}  // namespace

std::string RunUnprivileged(const std::function<std::string()>& observe) {
    if (::geteuid() != 0) {
        return observe();
    }
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return "could not make a pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        RunChild(pipe[1], observe);
    }
    ::close(pipe[1]);
    const std::string text = child < 0 ? "could not fork" : ReadAll(pipe[0]);
    ::close(pipe[0]);
    // Reaped only after reading: a child whose text overfills the pipe blocks until the parent
    // reads, so waiting first could hang both.
    if (child > 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return text;
}
