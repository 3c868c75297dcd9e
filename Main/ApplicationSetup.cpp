#include "Main/ApplicationSetup.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "Main/GlyphPixmap.h"
#include "platform/Version.h"
#include "resources/TPictures.h"
#include "toolkit/TErrorBox.h"

namespace {

// The program's picture at one, two and three times its size, each of its pixels a square of
// whole pixels, so that a high-DPI title bar or task bar shows it sharp.
QIcon ProgramIcon() {
    const QPixmap picture = GlyphPixmap(TPictures::AppIcon());
    QIcon icon;
    for (int scale = 1; scale <= 3; ++scale) {
        icon.addPixmap(
            picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return icon;
}

}  // namespace

void SetUpApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("vestamoor"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(VestamoorVersion));
    TErrorBox::SetCaption(QStringLiteral("Vestamoor"));
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    // The desktop entry gives the desktop the program's name and icon; a Wayland compositor
    // finds it by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("vestamoor"));
    QGuiApplication::setWindowIcon(ProgramIcon());
}
