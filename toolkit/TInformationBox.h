#pragma once

#include <QString>
#include <functional>
#include <memory>

class QDialog;

/// The modal information box: the caller's caption, a message and one OK button. A message
/// taller than the screen scrolls inside the box.
class TInformationBox {
public:
    /// Receives the caption and the message instead of the box while it is installed.
    using THook = std::function<void(const QString& caption, const QString& message)>;

    /// Shows `message` under `caption` and returns when the user has closed the box, or hands
    /// both to the hook when one is installed.
    static void Show(const QString& caption, const QString& message);
    /// Installs `hook` (an empty one brings the box back) and answers the one it replaces.
    static THook SetHook(THook hook);
    /// The box that Show shows, made but not shown.
    static std::unique_ptr<QDialog> MakeBox(const QString& caption, const QString& message);
};
