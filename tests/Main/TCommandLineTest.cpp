// The command line and the application's names.

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QIcon>

#include <filesystem>

#include "Main/ApplicationSetup.h"
#include "Main/TCommandLine.h"
#include "tests/support/TTempDir.h"
#include "toolkit/TErrorBox.h"

namespace {

// The path comes back as it was given: a relative one stays relative, a folder that does not exist
// is accepted, and after "--" a leading dash belongs to the name.
TEST(TCommandLineTest, AFolderArgumentReplacesTheFixedDataFolder) {
    struct TCase {
        QStringList Arguments;
        bool Understood;
        // Left empty where the arguments are not understood, since it is not compared then.
        std::string DataFolder;
    };
    const TCase cases[] = {
        {{"vestamoor"}, true, "/home/u/D3_Out/VMFDATA"},
        {{"vestamoor", "/data/notes"}, true, "/data/notes"},
        {{"vestamoor", "relative/folder"}, true, "relative/folder"},
        {{"vestamoor", "/no/such/folder"}, true, "/no/such/folder"},
        {{"vestamoor", "--", "-folder-with-a-dash"}, true, "-folder-with-a-dash"},
        {{"vestamoor", QString::fromUtf8("/данные")}, true, "/данные"},
        {{"vestamoor", "one", "two"}, false, ""},
        {{"vestamoor", "--colour"}, false, ""},
    };
    // A new object for each case, so nothing parsed earlier can carry over.
    for (const TCase& c : cases) {
        TCommandLine commandLine;
        EXPECT_EQ(commandLine.Parse(c.Arguments), c.Understood)
            << c.Arguments.join(' ').toStdString();
        if (c.Understood) {
            EXPECT_EQ(commandLine.DataFolder("/home/u/D3_Out/VMFDATA"), c.DataFolder);
            EXPECT_EQ(commandLine.StoreFile(), "");
        } else {
            EXPECT_FALSE(commandLine.ErrorText().isEmpty());
        }
    }
}

// Gives Parse real files, links and folders, because what it takes depends on what lies at the
// path as well as on the name.
TEST(TCommandLineTest, AStoreFileOpensItsFolderAndAnythingElseIsAnErrorThatSaysWhy) {
    TTempDir dir;
    const std::string notes = dir.File("notes");
    std::filesystem::create_directories(notes);
    // The files written here hold the same bytes, so the different verdicts below cannot come from
    // their content.
    dir.Write("notes/Work.VMF", "Vestamoor File ");
    dir.Write("notes/home.vmf", "Vestamoor File ");
    dir.Write("notes/.hidden.VMF", "Vestamoor File ");
    dir.Write("notes/letter.txt", "Vestamoor File ");
    dir.Write("notes/Trash.DAT", "Vestamoor File ");
    std::filesystem::create_directories(notes + "/Archive.VMF");
    // A link to a store file; the result must name the link itself, not the file it leads to.
    std::filesystem::create_symlink(notes + "/Work.VMF", notes + "/Linked.VMF");
    // The paths inside "notes"; what is taken: the store file inside "notes" (the data folder
    // is then "notes") or, without one, the path as the data folder; or the error.
    struct TCase {
        // More than one path stands for several arguments in one call, as in the last case.
        std::vector<std::string> Paths;
        std::string StoreFile;
        // Null where the arguments are understood, which is also what Parse is expected to return.
        // Otherwise a part of the error text.
        const char* Error;
    };
    const TCase cases[] = {
        {{"Work.VMF"}, "Work.VMF", nullptr},
        // Any case of the extension and a link, as the folder's scan takes them.
        {{"home.vmf"}, "home.vmf", nullptr},
        {{"Linked.VMF"}, "Linked.VMF", nullptr},
        // A folder whose name ends in .VMF is a folder.
        {{"Archive.VMF"}, "", nullptr},
        {{"letter.txt"}, "", "/letter.txt is not a store file (*.VMF)."},
        {{"Trash.DAT"}, "", "/Trash.DAT is not a store file (*.VMF)."},
        {{".hidden.VMF"}, "", "/.hidden.VMF is not a store file (*.VMF)."},
        {{"Gone.VMF"}, "", "No such store file: "},
        {{"Work.VMF", "Archive.VMF"}, "", "Only one data folder or store file can be opened."},
    };
    for (const TCase& c : cases) {
        QStringList arguments{"vestamoor"};
        for (const std::string& path : c.Paths) {
            // The paths are made absolute, so the outcome does not depend on the folder the test
            // is started in.
            arguments << QString::fromStdString(notes + "/" + path);
        }
        const std::string shown = arguments.join(' ').toStdString();
        TCommandLine commandLine;
        EXPECT_EQ(commandLine.Parse(arguments), c.Error == nullptr) << shown;
        if (c.Error != nullptr) {
            // The message also holds the path of the temporary folder, which differs between runs,
            // so only the fixed part is looked for.
            EXPECT_TRUE(commandLine.ErrorText().contains(QString::fromUtf8(c.Error)))
                << shown << ": " << commandLine.ErrorText().toStdString();
        } else if (c.StoreFile.empty()) {
            // With no store file the path itself is the data folder: "Archive.VMF" gives
            // notes/Archive.VMF, not notes.
            EXPECT_EQ(commandLine.DataFolder("/fixed"), notes + "/" + c.Paths.front()) << shown;
            EXPECT_EQ(commandLine.StoreFile(), "") << shown;
        } else {
            // The folder that holds the store file takes the place of the fixed one: for
            // notes/Work.VMF the answer is notes, not "/fixed".
            EXPECT_EQ(commandLine.DataFolder("/fixed"), notes) << shown;
            EXPECT_EQ(commandLine.StoreFile(), notes + "/" + c.StoreFile) << shown;
        }
    }
}

// ErrorMessage is the full text for the shell: the program's name before the error, the hint at
// the help after it, and a line end.
TEST(TCommandLineTest, AnErrorIsFollowedByWhereTheUsageIsTold) {
    TCommandLine commandLine;
    ASSERT_FALSE(commandLine.Parse({"vestamoor", "--colour"}));
    EXPECT_EQ(commandLine.ErrorMessage(),
              "vestamoor: Unknown option 'colour'.\nSee 'vestamoor --help' for the usage.\n");
}

// The option counts before or after the folder and leaves the choice of folder alone. Behind "--"
// it is no option but the name of a folder, as the last case shows.
TEST(TCommandLineTest, EditOpensTheFolderForEditing) {
    struct TCase {
        QStringList Arguments;
        bool Edit;
        std::string DataFolder;
    };
    const TCase cases[] = {
        {{"vestamoor"}, false, "/fixed"},
        {{"vestamoor", "--edit"}, true, "/fixed"},
        {{"vestamoor", "--edit", "/data/notes"}, true, "/data/notes"},
        {{"vestamoor", "/data/notes", "--edit"}, true, "/data/notes"},
        {{"vestamoor", "--", "--edit"}, false, "--edit"},
    };
    for (const TCase& c : cases) {
        TCommandLine commandLine;
        ASSERT_TRUE(commandLine.Parse(c.Arguments)) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(commandLine.EditMode(), c.Edit) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(commandLine.DataFolder("/fixed"), c.DataFolder);
    }
    EXPECT_TRUE(TCommandLine().HelpText().contains("--edit"));
}

// The question is put to the raw arguments without a parsed object. One such option is enough,
// even beside a folder, but not behind "--".
TEST(TCommandLineTest, OnlyHelpAndVersionAreAnsweredWithoutADisplay) {
    EXPECT_TRUE(TCommandLine::AsksForTextOnly({"vestamoor", "--help"}));
    EXPECT_TRUE(TCommandLine::AsksForTextOnly({"vestamoor", "/data", "-v"}));
    EXPECT_TRUE(TCommandLine::AsksForTextOnly({"vestamoor", "--version"}));
    EXPECT_FALSE(TCommandLine::AsksForTextOnly({"vestamoor"}));
    EXPECT_FALSE(TCommandLine::AsksForTextOnly({"vestamoor", "/data"}));
    EXPECT_FALSE(TCommandLine::AsksForTextOnly({"vestamoor", "--", "--help"}));
}

TEST(TCommandLineTest, TheHelpNamesTheFolderArgumentAndTheFixedFolder) {
    const QString help = TCommandLine().HelpText();
    EXPECT_TRUE(help.contains("[FOLDER | FILE.VMF]"));
    EXPECT_TRUE(help.contains("~/D3_Out/VMFDATA"));
    EXPECT_TRUE(help.contains("--version"));
}

// Works on names that are global to the process, so the order matters: the names are read first,
// then changed to probe the fallback, then put back.
TEST(ApplicationSetupTest, LeavesTheDisplayNameUnsetSoCaptionsStayAsTheWindowsGiveThem) {
    SetUpApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), "vestamoor");
    EXPECT_EQ(TErrorBox::Caption(), "Vestamoor");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "vestamoor");
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    // With no display name of its own the application answers its name; the window system then
    // adds nothing to a window's caption.
    QCoreApplication::setApplicationName("probe");
    // An answer of "probe" shows that the display name follows the application name; one set by
    // SetUpApplication would still be returned here.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
    // Without this a later test in the same process would find "probe" as the name.
    QCoreApplication::setApplicationName("vestamoor");
    TErrorBox::SetCaption(QString());
}

}  // namespace
