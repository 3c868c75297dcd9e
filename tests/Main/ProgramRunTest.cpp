// The program run as a user runs it from a shell, where it ends before its window opens: what
// it says and the status it ends with when there is no display to open the window on, or when
// its arguments are not understood.

#include <gtest/gtest.h>
#include <QProcess>

#include "tests/support/TTempDir.h"

namespace {

// One run of the program: its arguments, how its environment differs from the test's own, and the
// text it must print.
struct TCase {
    const char* Name;
    QStringList Arguments;
    // The variables set ("NAME=value") and removed ("NAME") for the run.
    QStringList Environment;
    // The whole of standard error, compared for equality, line ends included. A "%1" in it stands
    // for the path of the text file, which is known only once the temporary folder exists.
    const char* Error;
};

// Runs the program as a child process once for each case.
TEST(ProgramRunTest, SaysWhyItCannotStartAndEndsWithStatus1) {
    TTempDir home;
    const QString text = QString::fromStdString(home.Write("letter.txt", "hello"));
    // Bare names are removals, so the desktop on which the tests run cannot lend the program its
    // display.
    const QStringList noDisplay{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    // The offscreen platform needs no display, so these cases end because of their arguments.
    const QStringList offscreen{"QT_QPA_PLATFORM=offscreen"};
    const TCase cases[] = {
        {"no display",
         {},
         noDisplay,
         "vestamoor: cannot show the window: there is no display (neither DISPLAY nor "
         "WAYLAND_DISPLAY is set). --help and --version need none.\n"},
        {"the desktop's platform named, with no display",
         {},
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb"},
         "vestamoor: cannot show the window: there is no display (neither DISPLAY nor "
         "WAYLAND_DISPLAY is set). --help and --version need none.\n"},
        {"a display that is not there",
         {},
         {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DISPLAY=:9173"},
         "vestamoor: cannot show the window: the display DISPLAY=:9173 cannot be reached.\n"},
        {"a platform that Qt does not have",
         {},
         {"QT_QPA_PLATFORM=nowhere"},
         "vestamoor: cannot show the window on the platform \"nowhere\" that QT_QPA_PLATFORM "
         "names.\n"},
        {"an unknown option",
         {"--colour"},
         offscreen,
         "vestamoor: Unknown option 'colour'.\nSee 'vestamoor --help' for the usage.\n"},
        {"two folders",
         {"one", "two"},
         offscreen,
         "vestamoor: Only one data folder or store file can be opened.\nSee 'vestamoor --help' "
         "for the usage.\n"},
        {"a file of another kind",
         {text},
         offscreen,
         "vestamoor: %1 is not a store file (*.VMF).\nSee 'vestamoor --help' for the usage.\n"},
    };
    for (const TCase& c : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A temporary home keeps the run away from the data of whoever runs the tests.
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.Path().string()));
        for (const QString& variable : c.Environment) {
            // Splits at the first '=': "DISPLAY=:9173" sets DISPLAY to ":9173", while a bare
            // "DISPLAY" gives -1 and is removed.
            const qsizetype equals = variable.indexOf('=');
            if (equals < 0) {
                environment.remove(variable);
            } else {
                environment.insert(variable.left(equals), variable.mid(equals + 1));
            }
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VESTAMOOR_PROGRAM), c.Arguments);
        // A program that did open its window would keep running and fail here after a minute; one
        // that could not be started fails here too.
        ASSERT_TRUE(program.waitForFinished(60000)) << c.Name;
        // After a crash the exit code means nothing, so the kind of ending is checked by itself.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.Name;
        EXPECT_EQ(program.exitCode(), 1) << c.Name;
        const QString expected = QString::fromUtf8(c.Error).replace(QLatin1String("%1"), text);
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardError()), expected) << c.Name;
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty()) << c.Name;
    }
}

}  // namespace
