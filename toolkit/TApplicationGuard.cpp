#include "toolkit/TApplicationGuard.h"

#include <QFile>
#include <QString>

#include "toolkit/EFileFailure.h"
#include "toolkit/TErrorBox.h"

void TApplicationGuard::ShowException(const std::exception& e) {
    // The program's own exceptions carry their message as what(), which is UTF-8 text.
    const QString message = QString::fromStdString(e.what());
    const auto* file = dynamic_cast<const EFileFailure*>(&e);
    TErrorBox::Show(message,
                    file != nullptr ? QFile::decodeName(file->FileName().c_str()) : QString());
}

void TApplicationGuard::ShowUnknownException() {
    TErrorBox::Show(QStringLiteral("Unknown exception"));
}
