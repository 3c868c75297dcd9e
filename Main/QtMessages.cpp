/*
 * Sits between Qt and the message handler that was there before, and decides for each message
 * whether to drop it, queue it or hand it on. The flag that BeginStart raises and EndStart lowers
 * switches between queueing and handing on. Queue, flag and earlier handler are shared by the
 * functions below, and InstallFilter has to run first, since nothing else makes Qt call Filter.
 */
#include "Main/QtMessages.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace QtMessages {

namespace {

struct THeld {
    QtMsgType Type;
    // The context's strings are Qt's literals, which live as long as the program.
    const char* File;
    int Line;
    const char* Function;
    const char* Category;
    QString Message;
};

QtMessageHandler previous = nullptr;
bool starting = false;
// The vector is built at the first call, so it does not depend on the order in which static
// objects are initialised.
std::vector<THeld>& Held() {
    static std::vector<THeld> held;
    return held;
}

bool Dropped(QtMsgType type, const QString& message) {
    return type == QtWarningMsg &&
           message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previous != nullptr) {
        previous(type, context, message);
    }
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Tested before `starting`, so a dropped note never enters the queue and EndStart cannot
    // replay it.
    if (Dropped(type, message)) {
        return;
    }
    if (!starting) {
        PassOn(type, context, message);
        return;
    }
    if (type == QtFatalMsg) {
        // The platform could not start; what Qt held back names its plugins, not the display.
        std::fputs(qPrintable(NoDisplayText(QProcessEnvironment::systemEnvironment()) + '\n'),
                   stderr);
        std::fflush(stderr);
        // _Exit runs no destructors and no exit handlers and need not write out stdio buffers,
        // hence the flush before it. The queued messages end with the process.
        std::_Exit(1);
    }
    Held().push_back(
        {type, context.file, context.line, context.function, context.category, message});
}

}  // namespace

void InstallFilter() {
    previous = qInstallMessageHandler(&Filter);
}

void BeginStart() {
    starting = true;
}

void EndStart() {
    // Lowered before the replay: a message raised while the loop runs then goes straight on
    // instead of growing the vector that is being walked.
    starting = false;
    for (const THeld& held : Held()) {
        const QMessageLogContext context(held.File, held.Line, held.Function, held.Category);
        PassOn(held.Type, context, held.Message);
    }
    Held().clear();
}

QString NoDisplayText(const QProcessEnvironment& environment) {
    // A platform of its own is named; the desktop's own two need a display, which is named.
    const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    // Only the start of the value counts: "offscreen" is named here, while "wayland-egl" goes on
    // to the display variables.
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")) &&
        !platform.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral(
                   "vestamoor: cannot show the window on the platform \"%1\" that "
                   "QT_QPA_PLATFORM names.")
            .arg(platform);
    }
    // With both variables set the Wayland one is named; an empty value counts as unset.
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const QString display = environment.value(QLatin1String(variable));
        if (!display.isEmpty()) {
            return QStringLiteral(
                       "vestamoor: cannot show the window: the display %1=%2 cannot "
                       "be reached.")
                .arg(QLatin1String(variable), display);
        }
    }
    return QStringLiteral(
        "vestamoor: cannot show the window: there is no display (neither "
        "DISPLAY nor WAYLAND_DISPLAY is set). --help and --version need none.");
}

}  // namespace QtMessages
