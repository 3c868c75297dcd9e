#include "toolkit/TInformationBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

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
    QMessageBox::information(QApplication::activeWindow(), caption, message, QMessageBox::Ok);
}

TInformationBox::THook TInformationBox::SetHook(THook hook) {
    return std::exchange(Hook(), std::move(hook));
}
