/*
 * Prints one item of a store. Run loads the store named by the first argument, resolves the second
 * as a path from the top folders, and sends date and text to the console as a single string. A
 * path that does not resolve ends the command before anything is printed.
 */
#include "vmf/TCatCommand.h"

#include <QCommandLineParser>

#include "VM/TVMNote.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/IsoStamp.h"
#include "vmf/TConsole.h"
#include "vmf/TItemPath.h"
#include "vmf/TToolContext.h"
#include "vmf/Utf8Text.h"

namespace {

const TCommand::TDescription Description = {
    "cat", "cat STORE PATH", "print one note's date and whole text",
    "Usage: vmf cat STORE PATH\n"
    "Prints the date of the note or folder at PATH, an empty line and its whole\n"
    "text, with line breaks as LF.\n"
    "\n"
    "PATH is the chain of titles from the top, starting with the title of the store\n"
    "file's own folder: \"Work/Projects/Plan\". Where titles repeat in a folder, an\n"
    "item is named by its position instead, counting from 1, sub-folders first:\n"
    "\"Work/#2/#5\". In a title, \\/ stands for a slash; 'vmf tree' and 'vmf find'\n"
    "print paths in this form.\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help\n"};

}  // namespace

TCatCommand::TCatCommand() : TStoreCommand(Description) {}

int TCatCommand::Run(const QStringList& arguments, TToolContext& context) {
    QCommandLineParser parser;
    if (!Parse(parser, arguments, context, 2, 2)) {
        return ExitSuccess;
    }
    const TStoreSet& store = LoadStore(parser.positionalArguments().at(0), context);
    const TItemPath paths(TopsOf(store));
    const TVMNote* item = nullptr;
    try {
        item = paths.Resolve(parser.positionalArguments().at(1).toStdString());
    } catch (const EToolError& e) {
        // The error is thrown again with the store argument as its file, so that the message names
        // the store; status and text stay as they were.
        throw EToolError(e.ExitStatus(), parser.positionalArguments().at(0).toStdString(),
                         e.Message());
    }
    std::string out = IsoStamp(item->Stamp());
    // Index 10 is the "T" in "1998-03-10T23:45:00".
    out[10] = ' ';
    // The first break ends the date line and the second makes the empty line.
    out += "\n\n" + Utf8Lines(item->Text());
    // With an empty text the string already ends in a break, so no third one follows.
    if (!out.ends_with('\n')) {
        out += '\n';
    }
    context.Console().Print(out);
    return ExitSuccess;
}
