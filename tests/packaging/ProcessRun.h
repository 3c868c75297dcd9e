#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

/// How a program ended and what it printed.
struct TProcessResult {
    /// The exit code, or -1 when the program did not start, crashed or was stopped.
    int ExitCode = -1;
    /// Standard output and standard error together, in the order written.
    std::string Output;

    /// The output without the line breaks at its end, for a program that prints one value.
    std::string Value() const;
};

/// Runs a program to its end. A program that has not ended after `seconds` is killed and
/// reported with exit code -1, so that a program that waits for input fails its test instead of
/// holding the suite.
TProcessResult RunProcess(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    int seconds = 600);
