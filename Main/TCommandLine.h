#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <optional>
#include <string>

class QCoreApplication;

/// The program's command line:
///
///     vestamoor [FOLDER]        open the store files of FOLDER instead of the fixed data folder
///     vestamoor FILE.VMF        open the store files of the folder that holds FILE.VMF, with
///                               FILE.VMF's folder selected
///     vestamoor --edit [FOLDER | FILE.VMF]
///                               open them for editing: the window then keeps notes and saves
///                               them
///     vestamoor --help          print the usage and end
///     vestamoor --version       print the version and end
///
/// A folder that does not exist is no error: the store then holds only its special folders, as
/// with a missing fixed folder. A file is taken only when the scan of its folder opens it; a
/// file of another kind, a store file that does not exist or a second argument is an error.
class TCommandLine {
public:
    TCommandLine();

    /// Whether `arguments` (the program's name first) ask only for text, --help or --version,
    /// which the program answers without a display.
    static bool AsksForTextOnly(const QStringList& arguments);

    /// Reads the arguments of `app`. --help and --version print their text and end the process;
    /// arguments that are not understood print the error and a hint of --help to the error
    /// output and end it with status 1.
    void Process(const QCoreApplication& app);
    /// Reads `arguments` (the program's name first); false, with ErrorText() set, when they are
    /// not understood.
    bool Parse(const QStringList& arguments);
    const QString& ErrorText() const { return errorText_; }
    QString HelpText() const { return parser_.helpText(); }
    /// What the program prints for arguments that are not understood: the error, then where
    /// the usage is told.
    QString ErrorMessage() const;

    /// The data folder to open: the one given, the folder of the store file given, or
    /// `fixedFolder` when neither is.
    std::string DataFolder(const std::string& fixedFolder) const;
    /// The store file given, as the window names it once it has opened the file's folder
    /// (the folder, "/", the file's name); empty when none is given.
    const std::string& StoreFile() const { return storeFile_; }

    /// Whether --edit asks for the working window.
    bool EditMode() const;

private:
    /// Takes `path`, the one argument: a folder, or a store file of the folder that holds it.
    bool ReadPath(const QString& path);

    QCommandLineParser parser_;
    QString errorText_;
    std::optional<std::string> folder_;
    std::string storeFile_;
};
