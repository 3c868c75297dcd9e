// The command line and the application's names.

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QIcon>

#include "Main/ApplicationSetup.h"
#include "Main/TCommandLine.h"
#include "toolkit/TErrorBox.h"

namespace {

TEST(TCommandLineTest, AFolderArgumentReplacesTheFixedDataFolder) {
    struct TCase {
        QStringList Arguments;
        bool Understood;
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
    for (const TCase& c : cases) {
        TCommandLine commandLine;
        EXPECT_EQ(commandLine.Parse(c.Arguments), c.Understood)
            << c.Arguments.join(' ').toStdString();
        if (c.Understood) {
            EXPECT_EQ(commandLine.DataFolder("/home/u/D3_Out/VMFDATA"), c.DataFolder);
        } else {
            EXPECT_FALSE(commandLine.ErrorText().isEmpty());
        }
    }
}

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
    EXPECT_TRUE(help.contains("[FOLDER]"));
    EXPECT_TRUE(help.contains("~/D3_Out/VMFDATA"));
    EXPECT_TRUE(help.contains("--version"));
}

TEST(ApplicationSetupTest, LeavesTheDisplayNameUnsetSoCaptionsStayAsTheWindowsGiveThem) {
    SetUpApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), "vestamoor");
    EXPECT_EQ(TErrorBox::Caption(), "Vestamoor");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "vestamoor");
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    // With no display name of its own the application answers its name; the window system then
    // adds nothing to a window's caption.
    QCoreApplication::setApplicationName("probe");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "probe");
    QCoreApplication::setApplicationName("vestamoor");
    TErrorBox::SetCaption(QString());
}

}  // namespace
