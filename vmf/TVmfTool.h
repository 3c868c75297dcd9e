#pragma once

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "vmf/TToolContext.h"

class TCommand;
class TConsole;

/// The tool `vmf`: picks the command from the command line, runs it, and turns its failures
/// into messages and exit statuses. What the commands read stays in memory until the tool
/// goes.
class TVmfTool {
public:
    explicit TVmfTool(TConsole& console);
    ~TVmfTool();
    TVmfTool(const TVmfTool&) = delete;
    TVmfTool& operator=(const TVmfTool&) = delete;

    /// Runs the command line `arguments` (without the program's name) and returns the exit
    /// status; standard output is flushed before it returns.
    int Run(const QStringList& arguments);

    /// The text `vmf --help` prints.
    std::string Help() const;

private:
    int Dispatch(const QStringList& arguments);
    TCommand* Find(const QString& name) const;

    TConsole& console_;
    TToolContext context_;
    std::vector<std::unique_ptr<TCommand>> commands_;
};
