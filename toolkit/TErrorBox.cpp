/*
 * Sends an error either to the installed hook or to a modal box that blocks until closed; hook and
 * caption are shared by the whole program.
 */
#include "toolkit/TErrorBox.h"

#include <QApplication>

#include "toolkit/TMessageDialog.h"

namespace {

TErrorBox::THook& Hook() {
    static TErrorBox::THook hook;
    return hook;
}

QString& CaptionText() {
    static QString caption;
    return caption;
}

}  // namespace

void TErrorBox::Show(const QString& message, const QString& detail) {
    if (Hook()) {
        Hook()(message, detail);
        return;
    }
    // The temporary pointer owns the box and destroys it once exec returns.
    MakeBox(message, detail)->exec();
}

TErrorBox::THook TErrorBox::SetHook(THook hook) {
    return std::exchange(Hook(), std::move(hook));
}

std::unique_ptr<QDialog> TErrorBox::MakeBox(const QString& message, const QString& detail) {
    return std::make_unique<TMessageDialog>(QMessageBox::Critical, Caption(), message, detail,
                                            QApplication::activeWindow());
}

QString TErrorBox::Caption() {
    // Looked up at each call, so setting an empty caption brings the application name back.
    return CaptionText().isEmpty() ? QCoreApplication::applicationName() : CaptionText();
}

void TErrorBox::SetCaption(const QString& caption) {
    CaptionText() = caption;
}
