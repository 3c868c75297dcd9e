/*
 * Prints one item of a store. Run loads the store, resolves the path among its top folders to an
 * item, and sends the date, an empty line and the text through one buffer to the console.
 */
#include "vmf/TCatCommand.h"

#include "VM/TVMNote.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/IsoStamp.h"
#include "vmf/TConsole.h"
#include "vmf/TItemPath.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TToolContext.h"
#include "vmf/Utf8Text.h"

namespace {

const TCommand::TDescription Description = {
    "cat", "STORE PATH", "print one note's date and whole text",
    "Prints the date of the note or folder at PATH, an empty line and its whole\n"
    "text, with line breaks as LF.\n"
    "\n"
    "PATH is the chain of titles from the top, starting with the title of the store\n"
    "file's own folder: \"Work/Projects/Plan\". Where titles repeat in a folder, an\n"
    "item is named by its position instead, counting from 1, sub-folders first:\n"
    "\"Work/#2/#5\". In a title, \\/ stands for a slash; 'vmf tree' and 'vmf find'\n"
    "print paths in this form."};

}  // namespace

TCatCommand::TCatCommand() : TStoreCommand(Description) {}

int TCatCommand::Run(const QStringList& arguments, TToolContext& context) {
    const auto parsed = Parse(arguments, context, 2, 2);
    // Nothing comes back when help was asked for and printed, which counts as success.
    if (!parsed) {
        return ExitSuccess;
    }
    const QStringList positional = parsed->Positional();
    const TStoreSet& store = LoadStore(positional.at(0), context);
    const TItemPath paths(TopsOf(store));
    const TVMNote* item = nullptr;
    try {
        item = paths.Resolve(positional.at(1).toStdString());
    } catch (const EToolError& e) {
        // The status and message are kept, but the error is made to name the store file as the
        // user gave it.
        throw EToolError(e.ExitStatus(), positional.at(0).toStdString(), e.Message());
    }
    std::string stamp = IsoStamp(item->Stamp());
    // IsoStamp gives 19 characters with the "T" at index 10, so this index is always valid.
    stamp[10] = ' ';
    // The text goes out in pieces: a long note costs no copy of itself.
    TOutBuffer out(context.Console().Out());
    out.Append(stamp + "\n\n");
    PutInPieces(item->Text(), out, PutUtf8Lines);
    // Output ends with a line break in either case; an empty text gets one too.
    if (!item->Text().ends_with('\n')) {
        out.Append("\n");
    }
    out.Flush();
    return ExitSuccess;
}
