#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <string>

class QCoreApplication;

/// The program's command line:
///
///     vestamoor [FOLDER]    open the store files of FOLDER instead of the fixed data folder
///     vestamoor --edit [FOLDER]
///                           open them for editing: the window then keeps notes and saves them
///     vestamoor --help      print the usage and end
///     vestamoor --version   print the version and end
///
/// A folder that does not exist is no error: the store then holds only its special folders, as
/// with a missing fixed folder.
class TCommandLine {
public:
    TCommandLine();

    /// Whether `arguments` (the program's name first) ask only for text, --help or --version,
    /// which the program answers without a display.
    static bool AsksForTextOnly(const QStringList& arguments);

    /// Reads the arguments of `app`. --help and --version print their text and end the process;
    /// an unknown option or a second folder prints the error and the usage to the error output
    /// and ends it with status 1.
    void Process(const QCoreApplication& app);
    /// Reads `arguments` (the program's name first); false, with ErrorText() set, when they are
    /// not understood.
    bool Parse(const QStringList& arguments);
    const QString& ErrorText() const { return errorText_; }
    QString HelpText() const { return parser_.helpText(); }

    /// The data folder to open: the one given, or `fixedFolder` when none is.
    std::string DataFolder(const std::string& fixedFolder) const;

    /// Whether --edit asks for the working window.
    bool EditMode() const;

private:
    QCommandLineParser parser_;
    QString errorText_;
};
