#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

/// Turns the signals that end a program politely (SIGTERM when the session ends or the system
/// shuts down, SIGHUP, SIGINT) into a call on the event loop's thread, where the working window
/// can save before it goes. A signal handler may do next to nothing; it writes one byte into a
/// pipe, which the event loop watches.
class TTerminationWatch : public QObject {
    Q_OBJECT
public:
    /// Watches for the signals from now on and calls `onSignal` for each, on this thread.
    explicit TTerminationWatch(std::function<void()> onSignal, QObject* parent = nullptr);
    /// Gives the signals back their earlier handling.
    ~TTerminationWatch() override;

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
