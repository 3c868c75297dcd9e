/*
 * Holds what all commands share: their description and the check of their arguments. Parse returns
 * true to go on and false once help is printed; wrong usage leaves through UsageError as an
 * exception.
 */
#include "vmf/TCommand.h"

#include <QCommandLineParser>

#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/TConsole.h"
#include "vmf/TToolContext.h"

// The copy holds bare pointers, so the texts must outlive the command, as string literals do.
TCommand::TCommand(const TDescription& description) : description_(description) {}

TCommand::~TCommand() = default;

bool TCommand::Parse(QCommandLineParser& parser, const QStringList& arguments,
                     TToolContext& context, int least, int most) const {
    const QCommandLineOption help({"h", "help"}, "");
    parser.addOption(help);
    // The parser takes the first argument for the program's name.
    if (!parser.parse(QStringList{QString::fromStdString("vmf " + Name())} + arguments)) {
        UsageError(parser.errorText().toStdString());
    }
    // Help is looked for before the arguments are counted, so "vmf cat --help" works without a
    // store.
    if (parser.isSet(help)) {
        context.Console().Print(Help());
        return false;
    }
    const auto count = static_cast<int>(parser.positionalArguments().size());
    if (count < least) {
        UsageError("missing arguments");
    }
    if (most >= 0 && count > most) {
        UsageError("too many arguments");
    }
    return true;
}

void TCommand::UsageError(const std::string& message) const {
    throw EToolError(ExitUsage, "",
                     Name() + ": " + message + "\nTry 'vmf " + Name() + " --help' for more.");
}
