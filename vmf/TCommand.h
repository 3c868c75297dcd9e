#pragma once

#include <QStringList>

#include <string>

class QCommandLineParser;
class TToolContext;

/// One command of the tool ("tree", "cat", ...): its name, its help and what it does.
class TCommand {
public:
    /// What the tool says of a command.
    struct TDescription {
        /// The word that selects the command.
        const char* Name;
        /// The command with its arguments, for the list in `vmf --help` ("tree STORE").
        const char* Synopsis;
        /// What the command does, in a few words, for the same list.
        const char* Summary;
        /// The text `vmf COMMAND --help` prints.
        const char* Help;
    };

    explicit TCommand(const TDescription& description);
    virtual ~TCommand();

    std::string Name() const { return description_.Name; }
    std::string Synopsis() const { return description_.Synopsis; }
    std::string Summary() const { return description_.Summary; }
    std::string Help() const { return description_.Help; }

    /// Runs with the arguments that follow the command's name and returns the exit status.
    /// Fails with `EToolError` for wrong usage and for files it cannot read or write.
    virtual int Run(const QStringList& arguments, TToolContext& context) = 0;

protected:
    /// Parses `arguments` with `parser`, to which the command has added its options (this adds
    /// "-h, --help"). Returns false when help was asked for and printed; fails with
    /// `EToolError` (exit status 2) for an unknown option, or when the number of other
    /// arguments is below `least` or, unless `most` is negative, above it.
    bool Parse(QCommandLineParser& parser, const QStringList& arguments, TToolContext& context,
               int least, int most) const;

    /// Fails with `EToolError` (exit status 2) saying `message` and where to find the help.
    [[noreturn]] void UsageError(const std::string& message) const;

private:
    TDescription description_;
};
