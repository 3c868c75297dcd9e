/*
 * Maps a command line to a command object, and a failure to a message and an exit status. `Run`
 * wraps `Dispatch`, which answers general help and version requests itself and passes other calls
 * to the command that `Find` returns, with `context_` as the place where stores are kept.
 * Exceptions that leave a command end in `Run`, whose catch clauses decide what the user is told.
 */
#include "vmf/TVmfTool.h"

#include <exception>
#include <new>

#include "platform/EWriteError.h"
#include "platform/Version.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/TCatCommand.h"
#include "vmf/TCheckCommand.h"
#include "vmf/TConsole.h"
#include "vmf/TExportCommand.h"
#include "vmf/TFindCommand.h"
#include "vmf/TImportCommand.h"
#include "vmf/TSalvageCommand.h"
#include "vmf/TTreeCommand.h"

TVmfTool::TVmfTool(TConsole& console) : console_(console), context_(console) {
    // The order here is the order of the command list in `Help`.
    commands_.push_back(std::make_unique<TTreeCommand>());
    commands_.push_back(std::make_unique<TCatCommand>());
    commands_.push_back(std::make_unique<TFindCommand>());
    commands_.push_back(std::make_unique<TExportCommand>());
    commands_.push_back(std::make_unique<TImportCommand>());
    commands_.push_back(std::make_unique<TCheckCommand>());
    commands_.push_back(std::make_unique<TSalvageCommand>());
}

TVmfTool::~TVmfTool() = default;

int TVmfTool::Run(const QStringList& arguments) {
    // Remains the result when a command throws something that carries no status, such as
    // `std::bad_alloc`.
    int status = ExitUsage;
    try {
        status = Dispatch(arguments);
        // Flushed inside the `try`, so that output that cannot be written turns into a message and
        // a failure status.
        console_.FlushOut();
        return status;
    } catch (const EToolError& e) {
        status = e.ExitStatus();
        console_.Message(e.File(), e.Message());
    } catch (const EWriteError& e) {
        // Set again because `Dispatch` may already have stored success before the flush failed.
        status = ExitUsage;
        console_.Message("standard output",
                         e.Message() + (e.Reason().empty() ? "" : ": " + e.Reason()));
    } catch (const std::bad_alloc&) {
        console_.Message("", "out of memory");
    } catch (const std::exception& e) {
        console_.Message("", e.what());
    }
    // What the command printed before it failed still goes out.
    try {
        console_.FlushOut();
    } catch (const std::exception&) {
        // The failure that ended the command is already told; standard output is gone.
    }
    return status;
}

int TVmfTool::Dispatch(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        throw EToolError(ExitUsage, "", "no command given\nTry 'vmf --help' for more.");
    }
    const QString first = arguments.front();
    if (first == "-h" || first == "--help" || first == "help") {
        // `vmf help tree` runs `tree --help`; an unknown name after `help` falls through to the
        // general help and exits with success.
        if (arguments.size() > 1 && Find(arguments.at(1)) != nullptr) {
            return Find(arguments.at(1))->Run({"--help"}, context_);
        }
        console_.Print(Help());
        return ExitSuccess;
    }
    if (first == "-V" || first == "--version") {
        console_.Print(std::string("vmf ") + VestamoorVersion + "\n");
        return ExitSuccess;
    }
    TCommand* command = Find(first);
    if (command == nullptr) {
        throw EToolError(ExitUsage, "",
                         "unknown command '" + first.toStdString() +
                             "'\nTry 'vmf --help' for the list of commands.");
    }
    // The command's own name is cut off, so the command sees just its options and arguments.
    return command->Run(arguments.mid(1), context_);
}

TCommand* TVmfTool::Find(const QString& name) const {
    for (const auto& command : commands_) {
        // The whole name must match, case included; abbreviations are not found.
        if (QString::fromStdString(command->Name()) == name) {
            return command.get();
        }
    }
    return nullptr;
}

std::string TVmfTool::Help() const {
    std::string help =
        "Usage: vmf COMMAND [OPTIONS] ARGUMENTS\n"
        "Reads, searches, checks, rescues and makes Vestamoor store files (.VMF).\n"
        "\n"
        "A STORE is a store file, the trash file (Trash.DAT) or a data folder, which\n"
        "stands for every store file in it, in the order the window opens them.\n"
        "\n"
        "Commands:\n";
    for (const auto& command : commands_) {
        std::string line = "  " + command->Synopsis();
        // Summaries line up after 38 characters where they can: a line of 20 is padded to 38,
        // while one of 40 grows to 42, so at least two spaces part the columns.
        line.resize(std::max<std::size_t>(line.size() + 2, 38), ' ');
        help += line + command->Summary() + "\n";
    }
    help +=
        "\n"
        "Options:\n"
        "  -h, --help     show this help; after a command, the command's help\n"
        "  -V, --version  show the version\n"
        "\n"
        "Exit status: 0 success; 1 a store file is damaged, or nothing was found;\n"
        "2 wrong usage, or a file that cannot be opened or written.\n"
        "Text goes out in UTF-8. See vmf(1) for more.\n";
    return help;
}
