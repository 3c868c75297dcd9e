#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/Version.h"
#include "tests/packaging/ProcessRun.h"
#include "tests/packaging/TBuiltPackage.h"
#include "tests/support/TTempDir.h"

// The Debian package as a user gets it from scripts/package: where each of its files lies, its
// control fields, what lintian says of it, and its programs run from the unpacked tree.

namespace {

// Where Debian puts each kind of file a package like this one holds, and the mode it gives it.
// A file that matches no place is in the wrong folder or has the wrong name.
struct TPlace {
    const char* Pattern;
    const char* Mode;
};

const TPlace Places[] = {
    // Programs on the user's path.
    {R"(usr/bin/[a-z0-9][a-z0-9.+-]*)", "-rwxr-xr-x"},
    // The desktop entry, named after the program it starts.
    {R"(usr/share/applications/vestamoor\.desktop)", "-rw-r--r--"},
    // The icon theme's pictures: PNGs in a folder named after their size, SVGs in scalable.
    {R"(usr/share/icons/hicolor/(16|22|24|32|48|64|128|256|512)x\1/apps/vestamoor\.png)",
     "-rw-r--r--"},
    {R"(usr/share/icons/hicolor/scalable/apps/vestamoor\.svg)", "-rw-r--r--"},
    // The store files' type for the shared MIME database.
    {R"(usr/share/mime/packages/vestamoor\.xml)", "-rw-r--r--"},
    // AppStream's description of the program for software centres.
    {R"(usr/share/metainfo/[A-Za-z0-9._-]+\.metainfo\.xml)", "-rw-r--r--"},
    // Manual pages of section 1, compressed.
    {R"(usr/share/man/man1/[a-z0-9][a-z0-9.+-]*\.1\.gz)", "-rw-r--r--"},
    // The documents Debian asks of every package, in the folder named after the package.
    {R"(usr/share/doc/vestamoor/copyright)", "-rw-r--r--"},
    {R"(usr/share/doc/vestamoor/changelog\.gz)", "-rw-r--r--"},
};

// The files the package must hold; a program, picture or page added to the install rules adds
// its line here.
const char* const RequiredFiles[] = {
    "usr/bin/vestamoor",
    "usr/bin/vmf",
    "usr/share/applications/vestamoor.desktop",
    "usr/share/icons/hicolor/48x48/apps/vestamoor.png",
    "usr/share/icons/hicolor/scalable/apps/vestamoor.svg",
    "usr/share/metainfo/io.github.vestamoor.vestamoor.metainfo.xml",
    "usr/share/mime/packages/vestamoor.xml",
    "usr/share/man/man1/vestamoor.1.gz",
    "usr/share/man/man1/vmf.1.gz",
    "usr/share/doc/vestamoor/copyright",
    "usr/share/doc/vestamoor/changelog.gz",
};

// A program of the package run from the unpacked tree, and the text its output must hold.
struct TProgramRun {
    const char* Name;
    const char* Program;
    std::vector<const char*> Arguments;
    const char* Expected;
    // False while the program does not yet take these arguments; the run is then skipped.
    bool TakesArguments;
};

const TProgramRun ProgramRuns[] = {
    {"VestamoorVersion", "usr/bin/vestamoor", {"--version"}, VestamoorVersion, true},
    {"VmfHelp", "usr/bin/vmf", {"--help"}, "vmf", true},
    {"VmfVersion", "usr/bin/vmf", {"--version"}, VestamoorVersion, true},
};

// Every test reads the one package of the run; where dpkg-deb is missing none can be made, and
// where the making failed its log says why.
class DebianPackageTest : public testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty()) {
            GTEST_SKIP() << "dpkg-deb is missing, so no Debian package is made";
        }
        ASSERT_TRUE(TBuiltPackage::Get().Made()) << TBuiltPackage::Get().Log();
    }
};

bool InSomePlace(const TPackageEntry& entry) {
    return std::any_of(std::begin(Places), std::end(Places), [&](const TPlace& place) {
        return std::regex_match(entry.Path, std::regex(place.Pattern)) && entry.Mode == place.Mode;
    });
}

std::set<std::string> Paths(const std::vector<TPackageEntry>& entries) {
    std::set<std::string> paths;
    for (const TPackageEntry& entry : entries) {
        paths.insert(entry.Path);
    }
    return paths;
}

// The packages of a Depends field, each with its version constraint ("" when it has none).
std::map<std::string, std::string> Dependencies(const std::string& field) {
    static const std::regex entry(R"(([a-z0-9][a-z0-9.+-]+)(?: \(([^)]*)\))?(?:, |$))");
    std::map<std::string, std::string> packages;
    for (std::sregex_iterator it(field.begin(), field.end(), entry), end; it != end; ++it) {
        packages[(*it)[1]] = (*it)[2];
    }
    return packages;
}

std::string Architecture() {
    return RunProcess(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).Value();
}

TEST_F(DebianPackageTest, IsNamedAfterTheProjectVersionAndTheArchitecture) {
    EXPECT_EQ(TBuiltPackage::Get().File().filename().string(),
              std::string("vestamoor_") + VestamoorVersion + "_" + Architecture() + ".deb");
}

TEST_F(DebianPackageTest, EveryFileIsWhereDebianPutsIt) {
    const std::vector<TPackageEntry>& entries = TBuiltPackage::Get().Entries();
    const std::set<std::string> paths = Paths(entries);
    for (const TPackageEntry& entry : entries) {
        EXPECT_EQ(entry.Owner, "root/root") << entry.Path;
        if (entry.Path.back() != '/') {
            EXPECT_TRUE(InSomePlace(entry)) << entry.Mode << " " << entry.Path;
            continue;
        }
        // A folder is there only to hold something, and everyone may enter it.
        EXPECT_EQ(entry.Mode, "drwxr-xr-x") << entry.Path;
        const auto next = paths.upper_bound(entry.Path);
        EXPECT_TRUE(next != paths.end() && next->rfind(entry.Path, 0) == 0)
            << "empty folder " << entry.Path;
    }
}

TEST_F(DebianPackageTest, HoldsEveryRequiredFile) {
    const std::set<std::string> paths = Paths(TBuiltPackage::Get().Entries());
    for (const char* file : RequiredFiles) {
        EXPECT_EQ(paths.count(file), 1u) << file;
    }
}

TEST_F(DebianPackageTest, ControlFieldsDescribeThePackage) {
    const TBuiltPackage& package = TBuiltPackage::Get();
    EXPECT_EQ(package.Field("Package"), "vestamoor");
    EXPECT_EQ(package.Field("Version"), VestamoorVersion);
    EXPECT_EQ(package.Field("Architecture"), Architecture());
    EXPECT_EQ(package.Field("Section"), "utils");
    EXPECT_EQ(package.Field("Priority"), "optional");
    EXPECT_TRUE(std::regex_match(package.Field("Maintainer"), std::regex(R"(.+ <[^@ ]+@[^@ ]+>)")))
        << package.Field("Maintainer");
    // A synopsis of at most 80 characters, then a longer description whose every line starts
    // with a space.
    const std::string description = package.Field("Description");
    EXPECT_TRUE(std::regex_search(description, std::regex(R"(^\S[^\n]{0,79}\n( \S[^\n]*\n)+)")))
        << description;
}

TEST_F(DebianPackageTest, DependsOnTheLibrariesTheProgramsLinkWithTheirVersions) {
    // dpkg-shlibdeps names each library's package with the least version the binaries need;
    // a list written by hand would not know the versions.
    const std::map<std::string, std::string> depends =
        Dependencies(TBuiltPackage::Get().Field("Depends"));
    for (const char* library : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6",
                                "libqt6widgets6", "libjpeg62-turbo"}) {
        ASSERT_EQ(depends.count(library), 1u) << library;
        EXPECT_TRUE(std::regex_match(depends.at(library), std::regex(R"(>= [0-9][^ ]*)")))
            << library << " " << depends.at(library);
    }
}

TEST_F(DebianPackageTest, LintianFindsNoErrorOrWarning) {
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    ASSERT_FALSE(lintian.isEmpty()) << "lintian is missing; ./scripts/install-deps installs it";
    const TProcessResult result =
        RunProcess(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                             QString::fromStdString(TBuiltPackage::Get().File().string())});
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
}

class UnpackedProgramTest : public DebianPackageTest,
                            public testing::WithParamInterface<TProgramRun> {
protected:
    void SetUp() override {
        if (!GetParam().TakesArguments) {
            GTEST_SKIP() << GetParam().Program << " does not take these arguments yet";
        }
        DebianPackageTest::SetUp();
    }
};

TEST_P(UnpackedProgramTest, RunsFromTheUnpackedTree) {
    const TProgramRun& run = GetParam();
    // Its own home folder, so that a program that looks for its data reads none of the user's.
    TTempDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.Path().string()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    QStringList arguments;
    for (const char* argument : run.Arguments) {
        arguments << QString::fromUtf8(argument);
    }
    const TProcessResult result =
        RunProcess(QString::fromStdString((TBuiltPackage::Get().Unpacked() / run.Program).string()),
                   arguments, environment, 120);
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    EXPECT_NE(result.Output.find(run.Expected), std::string::npos) << result.Output;
}

INSTANTIATE_TEST_SUITE_P(Programs, UnpackedProgramTest, testing::ValuesIn(ProgramRuns),
                         [](const testing::TestParamInfo<TProgramRun>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
