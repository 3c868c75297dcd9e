#include "toolkit/TApplicationGuard.h"

#include <QFile>
#include <QString>

#include "toolkit/EFileFailure.h"
#include "toolkit/TErrorBox.h"

void TApplicationGuard::ShowException(const std::exception& e) {
    // The program's own exceptions carry their message as what(), which is UTF-8 text.
    const QString message = QString::fromStdString(e.what());
    // The file goes beneath a message that does not name it already, as "Invalid VMF file"
    // does not and "Cannot open file ..." does.
    const auto* file = dynamic_cast<const EFileFailure*>(&e);
    const QString fileName =
        file != nullptr ? QFile::decodeName(file->FileName().c_str()) : QString();
    TErrorBox::Show(message, message.contains(fileName) ? QString() : fileName);
}

void TApplicationGuard::ShowUnknownException() {
    TErrorBox::Show(QStringLiteral("Unknown exception"));
}
