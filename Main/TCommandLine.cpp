#include "Main/TCommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

TCommandLine::TCommandLine() {
    parser_.setApplicationDescription(
        QStringLiteral("Vestamoor shows the notes and folders of the store files (*.VMF) in a "
                       "data folder as trees.\nWithout FOLDER it opens ~/D3_Out/VMFDATA."));
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addOption(QCommandLineOption(
        QStringLiteral("edit"),
        QStringLiteral("Open the data folder for editing: new folders and notes, changes, moves "
                       "and deletions into its trash (Trash.DAT) are saved as you go.")));
    parser_.addPositionalArgument(QStringLiteral("FOLDER"),
                                  QStringLiteral("The data folder to open instead of the fixed "
                                                 "one. A missing folder is no error."),
                                  QStringLiteral("[FOLDER]"));
}

bool TCommandLine::AsksForTextOnly(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            return false;
        }
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help") ||
            argument == QLatin1String("--help-all") || argument == QLatin1String("-?") ||
            argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            return true;
        }
    }
    return false;
}

void TCommandLine::Process(const QCoreApplication& app) {
    // QCommandLineParser prints the help and the version itself and ends the process.
    parser_.process(app);
    if (!Parse(app.arguments())) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(errorText_), qPrintable(HelpText()));
        std::exit(1);
    }
}

bool TCommandLine::Parse(const QStringList& arguments) {
    errorText_.clear();
    if (!parser_.parse(arguments)) {
        errorText_ = parser_.errorText();
        return false;
    }
    if (parser_.positionalArguments().size() > 1) {
        errorText_ = QStringLiteral("Only one data folder can be opened.");
        return false;
    }
    return true;
}

std::string TCommandLine::DataFolder(const std::string& fixedFolder) const {
    const QStringList folders = parser_.positionalArguments();
    if (folders.isEmpty()) {
        return fixedFolder;
    }
    return QFile::encodeName(folders.front()).toStdString();
}

bool TCommandLine::EditMode() const {
    return parser_.isSet(QStringLiteral("edit"));
}
