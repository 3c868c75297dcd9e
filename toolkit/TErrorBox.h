#pragma once

#include <QString>
#include <functional>

/// The application's standard error box: a modal critical message box with the application's
/// name as its caption and one OK button.
class TErrorBox {
public:
    /// Receives the message instead of the box while it is installed.
    using THook = std::function<void(const QString& message)>;

    /// Shows `message`, or hands it to the hook when one is installed.
    static void Show(const QString& message);
    /// Installs `hook` (an empty one brings the box back) and answers the one it replaces.
    static THook SetHook(THook hook);
};
