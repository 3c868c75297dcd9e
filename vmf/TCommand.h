#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class TFormat;
class TToolContext;

/// One command of the tool ("tree", "cat", ...): its name, the options it declares, its help,
/// which is made from those declarations, and what it does.
class TCommand {
public:
    /// One option a command declares: the parser takes it from here and the help lists it.
    struct TOption {
        /// The short and the long name ("f", "force").
        QStringList Names;
        /// The name of its value in the help ("FORMAT"), empty for an option without a value.
        std::string ValueName;
        /// What it does, in a few words.
        std::string Help;
        /// Whether the command needs it; a needed option is written among the arguments of the
        /// usage line rather than in brackets.
        bool Needed = false;
    };

    /// What the tool says of a command.
    struct TDescription {
        /// The word that selects the command.
        const char* Name;
        /// The arguments in the order they are given, needed options among them
        /// ("STORE --to FORMAT OUT").
        const char* Arguments;
        /// What the command does, in a few words, for the list in `vmf --help`.
        const char* Summary;
        /// The paragraphs of `vmf COMMAND --help` between the usage line and the options.
        const char* Text;
    };

    TCommand(const TDescription& description, std::vector<TOption> options = {});
    virtual ~TCommand();

    std::string Name() const { return description_.Name; }

    /// The command and its arguments, for the list in `vmf --help` ("tree STORE").
    std::string Synopsis() const;

    std::string Summary() const { return description_.Summary; }

    /// The text `vmf COMMAND --help` prints: the usage line with every option that is not
    /// needed in brackets, the command's text, and each option with its help.
    std::string Help() const;

    /// Runs with the arguments that follow the command's name and returns the exit status.
    /// Fails with `EToolError` for wrong usage and for files it cannot read or write.
    virtual int Run(const QStringList& arguments, TToolContext& context) = 0;

protected:
    /// The command line parsed against the declared options.
    class TParsed {
    public:
        /// Whether the option whose long name is `name` was given.
        bool IsSet(const QString& name) const { return parser_->isSet(name); }
        /// Its value (UTF-8), empty when it was not given.
        std::string Value(const QString& name) const;
        /// The arguments that are no options, in order.
        QStringList Positional() const { return parser_->positionalArguments(); }

    private:
        friend class TCommand;
        std::unique_ptr<QCommandLineParser> parser_ = std::make_unique<QCommandLineParser>();
    };

    /// Parses `arguments` against the declared options and "-h, --help". Returns nothing when
    /// help was asked for and printed; fails with `EToolError` (exit status 2) for an unknown
    /// option, or when the number of other arguments is below `least` or, unless `most` is
    /// negative, above it.
    std::unique_ptr<TParsed> Parse(const QStringList& arguments, TToolContext& context, int least,
                                   int most) const;

    /// The format that the option `option` (long name) names, one that the tool writes when
    /// `exporting`, else one it reads. Fails with `EToolError` (exit status 2) when the option
    /// is missing or names no such format.
    const TFormat& ChosenFormat(const TParsed& parsed, const QString& option, bool exporting) const;

    /// Fails with `EToolError` (exit status 2) saying `message` and where to find the help.
    [[noreturn]] void UsageError(const std::string& message) const;

private:
    TDescription description_;
    std::vector<TOption> options_;
};
