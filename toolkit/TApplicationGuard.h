#pragma once

#include <exception>
#include <utility>

/// Runs the event handlers of the program's controls. An exception that leaves a handler ends
/// that handler only: its message is shown in the application's error box and the program goes
/// on, as no exception may cross Qt's event loop. That holds for whatever a handler throws, also
/// for what is not a std::exception.
class TApplicationGuard {
public:
    /// Calls `handler()`; answers true when it ran to its end and false when it threw and its
    /// message went to the error box.
    template <typename F>
    static bool Run(F&& handler) {
        try {
            std::forward<F>(handler)();
            return true;
        } catch (const std::exception& e) {
            ShowException(e);
            return false;
        } catch (...) {
            ShowUnknownException();
            return false;
        }
    }

    /// `handler` as a slot for any signal: it runs through `Run`, whatever the signal passes.
    template <typename F>
    static auto Guarded(F handler) {
        return [handler](auto&&...) { Run(handler); };
    }

    /// Shows the message of `e` in the error box.
    static void ShowException(const std::exception& e);
    /// Shows "Unknown exception" in the error box, for a thrown value that carries no message.
    static void ShowUnknownException();
};
