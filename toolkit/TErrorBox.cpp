#include "toolkit/TErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

TErrorBox::THook& Hook() {
    static TErrorBox::THook hook;
    return hook;
}

}  // namespace

void TErrorBox::Show(const QString& message) {
    if (Hook()) {
        Hook()(message);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                          message, QMessageBox::Ok);
}

TErrorBox::THook TErrorBox::SetHook(THook hook) {
    return std::exchange(Hook(), std::move(hook));
}
