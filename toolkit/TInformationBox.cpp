/*
 * Hands a notice to the hook if one is set, otherwise runs a modal box and returns once it closes.
 */
#include "toolkit/TInformationBox.h"

#include <QApplication>

#include "toolkit/TMessageDialog.h"

namespace {

// Built on first use, so static initialisers elsewhere can already install a hook.
TInformationBox::THook& Hook() {
    static TInformationBox::THook hook;
    return hook;
}

}  // namespace

void TInformationBox::Show(const QString& caption, const QString& message) {
    if (Hook()) {
        Hook()(caption, message);
        return;
    }
    MakeBox(caption, message)->exec();
}

TInformationBox::THook TInformationBox::SetHook(THook hook) {
    return std::exchange(Hook(), std::move(hook));
}

std::unique_ptr<QDialog> TInformationBox::MakeBox(const QString& caption, const QString& message) {
    // The empty detail keeps the second line hidden.
    return std::make_unique<TMessageDialog>(QMessageBox::Information, caption, message, QString(),
                                            QApplication::activeWindow());
}
