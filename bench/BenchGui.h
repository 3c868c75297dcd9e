#pragma once

#include <functional>
#include <memory>

class QWidget;

// What the benchmarks of the tree view and the window share: a shown top-level widget on the
// offscreen platform, events processed outside the measured part, and fixtures that must go
// before the application object does.

/// Shows `window` and processes events until the platform has exposed it, so that a repaint
/// of any of its widgets really paints into the window's surface.
void ShowExposed(QWidget& window);

/// Processes every pending event: the updates and timers a measured step left behind.
void ProcessPendingEvents();

/// Runs `release` when the benchmarks are done, before the application object goes: widgets
/// and the stores they show are kept from one benchmark run to the next.
void ReleaseAtEnd(std::function<void()> release);

/// Runs every release given to ReleaseAtEnd, the latest first.
void ReleaseGuiFixtures();

template <typename T>
std::unique_ptr<T>& GuiFixtureSlot() {
    static std::unique_ptr<T> fixture;
    return fixture;
}

/// The one `T` of the run: made at the first call, kept for every later run of the benchmarks
/// that share it, and released by ReleaseGuiFixtures or ReleaseGuiFixture.
template <typename T>
T& GuiFixture() {
    std::unique_ptr<T>& fixture = GuiFixtureSlot<T>();
    if (!fixture) {
        fixture = std::make_unique<T>();
        ReleaseAtEnd([] { GuiFixtureSlot<T>().reset(); });
    }
    return *fixture;
}

/// Releases the `T` of the run now, for a fixture too large to keep beside the later ones.
template <typename T>
void ReleaseGuiFixture() {
    GuiFixtureSlot<T>().reset();
}
