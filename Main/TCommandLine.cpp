/*
 * Turns the arguments into at most one data folder and one store file, while the edit switch stays
 * inside the Qt parser. Process calls Parse, which clears earlier results and gives the single
 * path to ReadPath; that fills the folder and the store file or sets the error text. The getters
 * only read what the last parse left, so they come after it.
 */
#include "Main/TCommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "VM/TVestamoor.h"

TCommandLine::TCommandLine() {
    parser_.setApplicationDescription(
        QStringLiteral("Vestamoor shows the notes and folders of the store files (*.VMF) in a "
                       "data folder as trees.\nWithout FOLDER it opens ~/D3_Out/VMFDATA."));
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addOption(QCommandLineOption(
        QStringLiteral("edit"),
        QStringLiteral("Open the data folder for editing: new folders, notes and links, "
                       "changes, moves and deletions into its trash (Trash.DAT) are saved as "
                       "you go; folders can be searched, items printed and files made notes.")));
    parser_.addPositionalArgument(
        QStringLiteral("FOLDER"),
        QStringLiteral("The data folder to open instead of the fixed one. A missing folder is "
                       "no error. A store file (FILE.VMF) opens the folder that holds it, with "
                       "the file's folder selected."),
        QStringLiteral("[FOLDER | FILE.VMF]"));
}

// Looks at the bare list without the parser, so it needs no application object. After "--"
// everything is a path: for `vestamoor -- --help` the answer is false.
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
    // Parse comes first so that errors get this program's own wording and status; process() would
    // otherwise print its own message and exit.
    if (!Parse(app.arguments())) {
        std::fputs(qPrintable(ErrorMessage()), stderr);
        std::exit(1);
    }
    // The arguments are understood; QCommandLineParser answers --help, --help-all and
    // --version itself and ends the process.
    parser_.process(app);
}

QString TCommandLine::ErrorMessage() const {
    return QStringLiteral("vestamoor: %1\nSee 'vestamoor --help' for the usage.\n").arg(errorText_);
}

bool TCommandLine::Parse(const QStringList& arguments) {
    errorText_.clear();
    folder_.reset();
    storeFile_.clear();
    // parse() only records --help and --version and does not act on them, so this method can be
    // called without the process ending.
    if (!parser_.parse(arguments)) {
        errorText_ = parser_.errorText();
        return false;
    }
    const QStringList paths = parser_.positionalArguments();
    if (paths.size() > 1) {
        errorText_ = QStringLiteral("Only one data folder or store file can be opened.");
        return false;
    }
    return paths.isEmpty() || ReadPath(paths.front());
}

bool TCommandLine::ReadPath(const QString& path) {
    const QFileInfo info(path);
    // The folder test comes before the look at the suffix, so a directory called "Old.VMF" opens
    // as a folder.
    if (info.isDir()) {
        folder_ = QFile::encodeName(path).toStdString();
        return true;
    }
    const bool storeName = info.suffix().compare(QLatin1String("VMF"), Qt::CaseInsensitive) == 0;
    // A missing "a.vmf" is an error, as its suffix says a file was meant; a missing "Data" is
    // taken as a folder.
    if (!info.exists()) {
        if (storeName) {
            errorText_ = QStringLiteral("No such store file: %1").arg(path);
            return false;
        }
        folder_ = QFile::encodeName(path).toStdString();
        return true;
    }
    // A file is taken when the listing of its folder opens it, so that the window shows it.
    // The file keeps the path the listing gives it, which is the name the window's row has.
    const std::string folder = QFile::encodeName(info.path()).toStdString();
    const std::string name = QFile::encodeName(info.fileName()).toStdString();
    const std::vector<std::string> opened = TVestamoor::StoreFilesIn(folder);
    // The listing gives paths with the folder in front, so only the last part is compared. For
    // "notes/A.VMF" the folder is "notes" and the name "A.VMF"; for a bare "A.VMF" the folder is
    // ".".
    const auto file = std::find_if(opened.begin(), opened.end(), [&name](const std::string& p) {
        return std::filesystem::path(p).filename() == name;
    });
    if (file == opened.end()) {
        errorText_ = QStringLiteral("%1 is not a store file (*.VMF).").arg(path);
        return false;
    }
    // Both fields are set only once the file is found, so a refused path leaves them empty.
    folder_ = folder;
    storeFile_ = *file;
    return true;
}

std::string TCommandLine::DataFolder(const std::string& fixedFolder) const {
    return folder_.value_or(fixedFolder);
}

bool TCommandLine::EditMode() const {
    return parser_.isSet(QStringLiteral("edit"));
}
