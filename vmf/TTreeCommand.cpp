/*
 * Prints a store as an indented tree. Run parses the arguments, loads the whole store, and hands
 * every top folder in turn to a single writer, which shares one path helper and one output buffer
 * across all files. Nothing is written until the store has loaded, so a damaged file yields an
 * error and no partial tree.
 */
#include "vmf/TTreeCommand.h"

#include <QCommandLineParser>

#include "VM/TVMFolder.h"
#include "vmf/ExitStatus.h"
#include "vmf/TConsole.h"
#include "vmf/TItemPath.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TStoreSet.h"
#include "vmf/TToolContext.h"
#include "vmf/TTreeWriter.h"

namespace {

const TCommand::TDescription Description = {
    "tree", "tree [--depth N] STORE", "print the folders and notes as a tree, with counts",
    "Usage: vmf tree [--depth N] STORE\n"
    "Prints the folders and notes of STORE as an indented tree: sub-folders first,\n"
    "then notes, in the order the file holds them. Each folder shows in brackets\n"
    "the count of notes and folders below it, as the window shows it. A title that\n"
    "another item of the same folder shares is followed by the item's position\n"
    "[#N], which names it in paths.\n"
    "\n"
    "Options:\n"
    "  -d, --depth N  show only N levels below each store file's own folder\n"
    "  -h, --help     show this help\n"};

}  // namespace

TTreeCommand::TTreeCommand() : TStoreCommand(Description) {}

int TTreeCommand::Run(const QStringList& arguments, TToolContext& context) {
    QCommandLineParser parser;
    const QCommandLineOption depth({"d", "depth"}, "", "N");
    parser.addOption(depth);
    if (!Parse(parser, arguments, context, 1, 1)) {
        return ExitSuccess;
    }
    // Stands for no --depth given; 0 cannot, since it is a depth the user may ask for.
    int levels = -1;
    if (parser.isSet(depth)) {
        bool ok = false;
        levels = parser.value(depth).toInt(&ok);
        // toInt clears ok for text that is no number or does not fit an int, so "x" and "-1" are
        // both refused.
        if (!ok || levels < 0) {
            UsageError("--depth takes a number from 0 up");
        }
    }
    const TStoreSet& store = LoadStore(parser.positionalArguments().at(0), context);
    const std::vector<TVMFolder*> tops = TopsOf(store);
    TItemPath paths(tops);
    TOutBuffer out(context.Console().Out());
    TTreeWriter writer(out, paths, levels);
    for (TVMFolder* top : tops) {
        writer.Write(*top);
    }
    // Sends out what the buffer still holds before success is reported.
    out.Flush();
    return ExitSuccess;
}
