#pragma once

#include <QString>
#include <functional>
#include <memory>

class QDialog;

/// The application's standard error box: a modal box with the program's name as its caption,
/// the failure's message, beneath it the file that the failure concerns (when there is one),
/// and one OK button.
class TErrorBox {
public:
    /// Receives the message and the detail (empty when there is none) instead of the box while
    /// it is installed.
    using THook = std::function<void(const QString& message, const QString& detail)>;

    /// Shows `message` with `detail` beneath it, or hands both to the hook when one is
    /// installed.
    static void Show(const QString& message, const QString& detail = QString());
    /// Installs `hook` (an empty one brings the box back) and answers the one it replaces.
    static THook SetHook(THook hook);
    /// The box that Show shows, made but not shown.
    static std::unique_ptr<QDialog> MakeBox(const QString& message, const QString& detail);

    /// The caption of every error box: the application's name unless one is set.
    static QString Caption();
    static void SetCaption(const QString& caption);
};
