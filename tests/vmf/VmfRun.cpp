/*
 * Runs the tool in two ways that give the same kind of result: `RunVmf` calls it directly with
 * memory streams, and `RunVmfProcess` starts the built program, which allows a limit on file size
 * to be set for it alone. The two converters at the end let tests write UTF-8 literals for stores
 * kept in Windows-1251.
 */
#include "tests/vmf/VmfRun.h"

#include <sys/resource.h>

#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include "platform/TMemoryStream.h"
#include "vmf/TConsole.h"
#include "vmf/TVmfTool.h"

namespace {

QStringList QArguments(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) {
        list.push_back(QString::fromStdString(argument));
    }
    return list;
}

}  // namespace

TVmfRun RunVmf(const std::vector<std::string>& arguments) {
    TMemoryStream out;
    TMemoryStream err;
    TConsole console(out, err, false);
    TVmfRun run;
    {
        // The tool is destroyed at the end of this block, before the streams are read.
        TVmfTool tool(console);
        run.Status = tool.Run(QArguments(arguments));
    }
    run.Out = out.Bytes();
    run.Err = err.Bytes();
    return run;
}

TVmfRun RunVmfProcess(const std::vector<std::string>& arguments, long long fileSizeLimit) {
    QProcess process;
    if (fileSizeLimit > 0) {
        // Runs in the child before the program starts, so the test's own process keeps its limits.
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit),
                               static_cast<rlim_t>(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QString::fromUtf8(VMF_EXECUTABLE), QArguments(arguments));
    // -1 waits without a time limit.
    process.waitForFinished(-1);
    TVmfRun run;
    // A crash has no meaningful exit code; -1 cannot be mistaken for one.
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput().toStdString();
    run.Err = process.readAllStandardError().toStdString();
    return run;
}

std::string Utf8Of(const std::string& ansi) {
    QStringDecoder decoder("windows-1251");
    // The explicit size keeps NUL bytes within the text.
    const QString text =
        decoder.decode(QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size())));
    return text.toStdString();
}

std::string Ansi(const std::string& utf8) {
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(QString::fromStdString(utf8));
    return bytes.toStdString();
}
