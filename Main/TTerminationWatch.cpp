#include "Main/TTerminationWatch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>

#include "toolkit/TApplicationGuard.h"

namespace {

constexpr std::array<int, 3> Signals = {SIGTERM, SIGHUP, SIGINT};

// The pipe's two ends: the handler writes into the first, the event loop reads the second.
int pipeEnds[2] = {-1, -1};
std::array<struct sigaction, Signals.size()> earlier{};

void Handle(int) {
    const char byte = 1;
    // Nothing more can be done in a handler; a full pipe already holds a byte to read.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
}

}  // namespace

TTerminationWatch::TTerminationWatch(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(pipeEnds[1], bytes, sizeof bytes) > 0) {
        }
        TApplicationGuard::Run(onSignal_);
    });
    struct sigaction action {};
    action.sa_handler = Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        ::sigaction(Signals[i], &action, &earlier[i]);
    }
}

TTerminationWatch::~TTerminationWatch() {
    if (notifier_ == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        ::sigaction(Signals[i], &earlier[i], nullptr);
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}
