#include "toolkit/TApplicationGuard.h"

#include <QString>

#include "toolkit/TErrorBox.h"

void TApplicationGuard::ShowException(const std::exception& e) {
    // The program's own exceptions carry their message as what(), which is UTF-8 text.
    TErrorBox::Show(QString::fromStdString(e.what()));
}
