// The program entry: the command line, one application object, one main window, the message
// loop.

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "Main/ApplicationSetup.h"
#include "Main/TCommandLine.h"
#include "Main/TMainForm.h"

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    // --help and --version are answered before the window system is reached, so that they work
    // without a display.
    if (TCommandLine::AsksForTextOnly(ArgumentsOf(argc, argv))) {
        QCoreApplication core(argc, argv);
        SetUpApplication();
        TCommandLine().Process(core);
        return 0;
    }
    QApplication app(argc, argv);
    SetUpApplication();
    TCommandLine commandLine;
    commandLine.Process(app);

    TMainForm MainForm(commandLine.DataFolder(TMainForm::DefaultDataFolder()),
                       commandLine.EditMode() ? TMainForm::fmEdit : TMainForm::fmView);
    MainForm.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, MainForm.size(),
                                             app.primaryScreen()->availableGeometry()));
    MainForm.show();
    return QApplication::exec();
}
