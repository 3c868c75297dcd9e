// The program entry: one application object, one main window, the message loop.

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>

#include "Main/GlyphPixmap.h"
#include "Main/TMainForm.h"
#include "resources/TPictures.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vestamoor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vestamoor"));
    QApplication::setWindowIcon(QIcon(GlyphPixmap(TPictures::AppIcon())));

    TMainForm MainForm;
    MainForm.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, MainForm.size(),
                                             app.primaryScreen()->availableGeometry()));
    MainForm.show();
    return QApplication::exec();
}
