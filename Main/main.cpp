// The program entry: the command line, one application object, one main window, the message
// loop.

#include <QApplication>
#include <QScreen>

#include "Main/ApplicationSetup.h"
#include "Main/QtMessages.h"
#include "Main/StoreFileSelection.h"
#include "Main/TCommandLine.h"
#include "Main/TMainForm.h"
#include "toolkit/WindowPlacement.h"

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
    // Without a display the application object cannot be made; the program says so itself.
    QtMessages::InstallFilter();
    QtMessages::BeginStart();
    QApplication app(argc, argv);
    QtMessages::EndStart();
    SetUpApplication();
    TCommandLine commandLine;
    commandLine.Process(app);

    TMainForm MainForm(commandLine.DataFolder(TMainForm::DefaultDataFolder()),
                       commandLine.EditMode() ? TMainForm::fmEdit : TMainForm::fmView);
    // Centred, and no larger than the screen at any scale; the working window stands where the
    // user left it, when its settings say so.
    if (!MainForm.PlacedBySettings()) {
        PlaceOnScreen(MainForm, *app.primaryScreen());
    }
    if (!commandLine.StoreFile().empty()) {
        SelectStoreFile(MainForm, commandLine.StoreFile());
    }
    MainForm.show();
    return QApplication::exec();
}
