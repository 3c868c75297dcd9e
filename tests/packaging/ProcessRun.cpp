/*
 * Runs one child program to completion, blocking the caller, and folds a failed start, a timeout,
 * a crash or a normal exit into one result value.
 */
#include "tests/packaging/ProcessRun.h"

#include <QProcess>

std::string TProcessResult::Value() const {
    // For empty or all-newline output find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // result is empty.
    return Output.substr(0, Output.find_last_not_of('\n') + 1);
}

TProcessResult RunProcess(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& environment, int seconds) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    TProcessResult result;
    if (!process.waitForStarted()) {
        result.Output =
            "cannot start " + program.toStdString() + ": " + process.errorString().toStdString();
        return result;
    }
    // A child that reads standard input now sees its end instead of waiting.
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(seconds * 1000);
    if (!ended) {
        process.kill();
        // Waits again so the killed process is reaped before its remaining output is read.
        process.waitForFinished();
    }
    result.Output = process.readAll().toStdString();
    if (!ended) {
        result.Output += "\n[" + program.toStdString() + " had not ended after " +
                         std::to_string(seconds) + " s and was stopped]";
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.ExitCode = process.exitCode();
    }
    return result;
}
