/*
 * The common part of the tool's commands: help text, argument parsing and usage errors. A command
 * passes its description and options to the constructor, and both Help and Parse work from them,
 * so what is listed and what is accepted agree. Parse hands back the parsed arguments, or null
 * once help is printed. Wrong usage leaves as an EToolError from UsageError.
 */
#include "vmf/TCommand.h"

#include <algorithm>

#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/TConsole.h"
#include "vmf/TFormat.h"
#include "vmf/TFormats.h"
#include "vmf/TToolContext.h"

namespace {

// The option every command takes, listed last in every help.
const TCommand::TOption HelpOption{{"h", "help"}, "", "show this help"};

// "-f, --force" or "-t, --to FORMAT".
std::string Spelled(const TCommand::TOption& option) {
    std::string spelled;
    for (const QString& name : option.Names) {
        spelled += (spelled.empty() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--") +
                   name.toStdString();
    }
    return option.ValueName.empty() ? spelled : spelled + " " + option.ValueName;
}

}  // namespace

TCommand::TCommand(const TDescription& description, std::vector<TOption> options)
    : description_(description), options_(std::move(options)) {}

TCommand::~TCommand() = default;

std::string TCommand::Synopsis() const {
    return Name() + " " + description_.Arguments;
}

std::string TCommand::Help() const {
    std::string usage = "Usage: vmf " + Name();
    for (const TOption& option : options_) {
        // Needed options are left out of the brackets here but still appear in the list below.
        if (!option.Needed) {
            // The last name is put after "--", so an option's long name must come last in Names.
            usage += " [--" + option.Names.back().toStdString() +
                     (option.ValueName.empty() ? "" : " " + option.ValueName) + "]";
        }
    }
    std::vector<TOption> listed = options_;
    listed.push_back(HelpOption);
    std::size_t width = 0;
    for (const TOption& option : listed) {
        width = std::max(width, Spelled(option).size());
    }
    std::string help =
        usage + " " + description_.Arguments + "\n" + description_.Text + "\n\nOptions:\n";
    for (const TOption& option : listed) {
        std::string line = "  " + Spelled(option);
        // Two columns of indent, the widest spelling and two of gap: if the widest is "-t, --to
        // FORMAT" with 15 characters, the help texts start after 19.
        line.resize(width + 4, ' ');
        help += line + option.Help + "\n";
    }
    return help;
}

std::string TCommand::TParsed::Value(const QString& name) const {
    // An option that was not given yields an empty string, which ChosenFormat takes as missing.
    return parser_->value(name).toStdString();
}

std::unique_ptr<TCommand::TParsed> TCommand::Parse(const QStringList& arguments,
                                                   TToolContext& context, int least,
                                                   int most) const {
    auto parsed = std::make_unique<TParsed>();
    QCommandLineParser& parser = *parsed->parser_;
    for (const TOption& option : options_) {
        // An empty value name makes the option a plain switch; any other makes it expect a value.
        parser.addOption(
            QCommandLineOption(option.Names, "", QString::fromStdString(option.ValueName)));
    }
    parser.addOption(QCommandLineOption(HelpOption.Names, ""));
    // The parser takes the first argument for the program's name.
    if (!parser.parse(QStringList{QString::fromStdString("vmf " + Name())} + arguments)) {
        UsageError(parser.errorText().toStdString());
    }
    // Asked before the arguments are counted, so that --help works without them.
    if (parser.isSet("help")) {
        context.Console().Print(Help());
        return nullptr;
    }
    const auto count = static_cast<int>(parser.positionalArguments().size());
    if (count < least) {
        UsageError("missing arguments");
    }
    // A negative `most` sets no upper limit.
    if (most >= 0 && count > most) {
        UsageError("too many arguments");
    }
    return parsed;
}

const TFormat& TCommand::ChosenFormat(const TParsed& parsed, const QString& option,
                                      bool exporting) const {
    const std::string name = parsed.Value(option);
    if (name.empty()) {
        UsageError("--" + option.toStdString() + " FORMAT is missing");
    }
    const TFormat* format = TFormats::Find(name);
    // A format that exists but does not work in the wanted direction is refused like an unknown
    // one.
    if (format == nullptr || !(exporting ? format->Exports() : format->Imports())) {
        UsageError("unknown format '" + name + "'; it is " + TFormats::Names(exporting));
    }
    return *format;
}

void TCommand::UsageError(const std::string& message) const {
    // This always throws, and callers count on it: ChosenFormat dereferences its pointer right
    // after the check.
    throw EToolError(ExitUsage, "",
                     Name() + ": " + message + "\nTry 'vmf " + Name() + " --help' for more.");
}
