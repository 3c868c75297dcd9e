/*
 * Pumps Qt's event loop until a window is exposed, giving up with an exception after five seconds,
 * and keeps the release callbacks of shared fixtures in one function-local list. Callbacks gather
 * while benchmarks run and are drained once at the end.
 */
#include "bench/BenchGui.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <stdexcept>
#include <vector>

namespace {

std::vector<std::function<void()>>& Releases() {
    static std::vector<std::function<void()>> releases;
    return releases;
}

}  // namespace

void ShowExposed(QWidget& window) {
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        if (waited.elapsed() > 5000) {
            throw std::runtime_error("the platform never exposed the benchmark's window");
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ProcessPendingEvents();
}

void ProcessPendingEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void ReleaseAtEnd(std::function<void()> release) {
    Releases().push_back(std::move(release));
}

void ReleaseGuiFixtures() {
    std::vector<std::function<void()>>& releases = Releases();
    while (!releases.empty()) {
        // Moved out and popped before it runs, so a release that registers another cannot
        // invalidate it; the loop then runs the new one too.
        std::function<void()> release = std::move(releases.back());
        releases.pop_back();
        release();
    }
}
