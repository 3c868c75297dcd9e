/*
 * Builds the Debian package once per process and keeps what the packaging tests look at. The
 * constructor runs the packaging script, unpacks the .deb it names and parses the archive listing;
 * a failing step ends the chain and leaves its output in the log. Callers share the single
 * instance, and need to check that it was made before relying on the paths or entries.
 */
#include "tests/packaging/TBuiltPackage.h"

#include <QString>
#include <QStringList>

#include <regex>
#include <sstream>

#include "tests/packaging/ProcessRun.h"

namespace {

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The last line of a program's output.
std::string LastLine(const TProcessResult& result) {
    // Value drops the final newlines first, as otherwise the last line would be empty: "a\nb\n"
    // gives "b". Text without a newline is returned whole, because npos + 1 is 0.
    const std::string text = result.Value();
    return text.substr(text.find_last_of('\n') + 1);
}

}  // namespace

const TBuiltPackage& TBuiltPackage::Get() {
    static const TBuiltPackage package;
    return package;
}

TBuiltPackage::TBuiltPackage() {
    // List reads the file_ that Make sets, so it runs only after Make succeeds.
    made_ = Make() && List();
}

// With sh -c, the first argument after the command text becomes $0, here the script, and the rest
// become $@. The exec replaces the shell, so the exit code is the script's own.
bool TBuiltPackage::Make() {
    const std::filesystem::path output = dir_.Path() / "out";
    // Made under the strictest umask a user may have, so that no mode in the package comes from
    // the umask of whoever makes it.
    const TProcessResult script = RunProcess(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("umask 077 && exec \"$0\" \"$@\""),
         QStringLiteral(VESTAMOOR_SOURCE_DIR "/scripts/package"), QStringLiteral("--build-dir"),
         QStringLiteral(VESTAMOOR_PACKAGE_BUILD_DIR), QStringLiteral("--output"), Q(output)});
    log_ += script.Output;
    if (script.ExitCode != 0) {
        log_ += "\nscripts/package ended with " + std::to_string(script.ExitCode);
        return false;
    }
    // The output includes standard error, so the package path must be the last line printed on
    // either stream.
    file_ = LastLine(script);
    unpacked_ = dir_.Path() / "unpacked";
    const TProcessResult unpack =
        RunProcess(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), Q(file_), Q(unpacked_)});
    log_ += unpack.Output;
    return unpack.ExitCode == 0;
}

bool TBuiltPackage::List() {
    const TProcessResult listing =
        RunProcess(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), Q(file_)});
    if (listing.ExitCode != 0) {
        log_ += listing.Output;
        return false;
    }
    // drwxr-xr-x root/root         0 2026-12-20 09:48 ./usr/share/
    // lrwxrwxrwx root/root         0 2026-12-20 09:48 ./usr/bin/a -> b
    static const std::regex line(R"(^(\S{10}) (\S+)\s+\d+ \S+ \S+ \./(.*?)(?: -> .*)?$)");
    std::istringstream lines(listing.Output);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        // The groups are mode, owner and path. The path group is lazy, so a link's " -> b" is left
        // out and the second sample line gives "usr/bin/a".
        if (!std::regex_match(text, match, line)) {
            log_ += "a line of dpkg-deb -c that is not understood: " + text + "\n";
            return false;
        }
        // The archive's own root, "./", is no file of the package.
        if (match[3].length() != 0) {
            entries_.push_back({match[3], match[1], match[2]});
        }
    }
    return true;
}

std::string TBuiltPackage::Field(const std::string& name) const {
    std::string value = RunProcess(QStringLiteral("dpkg-deb"),
                                   {QStringLiteral("-f"), Q(file_), QString::fromStdString(name)})
                            .Output;
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}
