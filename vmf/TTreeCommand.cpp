/*
 * Prints the tree of a store as text or as JSON. `Run` settles the depth before it loads the
 * store, then hands the top folders one by one to one of two writers, which take the same buffer,
 * path helper and depth limit.
 */
#include "vmf/TTreeCommand.h"

#include "VM/TVMFolder.h"
#include "vmf/ExitStatus.h"
#include "vmf/TConsole.h"
#include "vmf/TItemPath.h"
#include "vmf/TJsonTreeWriter.h"
#include "vmf/TOutBuffer.h"
#include "vmf/TStoreSet.h"
#include "vmf/TToolContext.h"
#include "vmf/TTreeWriter.h"

namespace {

const TCommand::TDescription Description = {
    "tree", "STORE", "print the folders and notes as a tree, with counts",
    "Prints the folders and notes of STORE as an indented tree: sub-folders first,\n"
    "then notes, in the order the file holds them. Each folder shows in brackets\n"
    "the count of notes and folders below it, as the window shows it. A title that\n"
    "another item of the same folder shares is followed by the item's position\n"
    "[#N], which names it in paths. With --json the tree is one JSON document\n"
    "(docs/vmf-json.md)."};

}  // namespace

TTreeCommand::TTreeCommand()
    : TStoreCommand(Description,
                    {{{"d", "depth"}, "N", "show only N levels below each store file's own folder"},
                     {{"j", "json"}, "", "write the tree as JSON"}}) {}

int TTreeCommand::Run(const QStringList& arguments, TToolContext& context) {
    const auto parsed = Parse(arguments, context, 1, 1);
    if (!parsed) {
        return ExitSuccess;
    }
    // -1 stands for no limit, which is why a negative `--depth` is refused rather than passed on;
    // 0 is valid and shows just the top folders.
    int levels = -1;
    if (parsed->IsSet("depth")) {
        bool ok = false;
        levels = QString::fromStdString(parsed->Value("depth")).toInt(&ok);
        if (!ok || levels < 0) {
            UsageError("--depth takes a number from 0 up");
        }
    }
    // The set belongs to `context`, so the folder pointers in `tops` stay valid while the writers
    // use them.
    const TStoreSet& store = LoadStore(parsed->Positional().at(0), context);
    const std::vector<TVMFolder*> tops = TopsOf(store);
    TItemPath paths(tops);
    TOutBuffer out(context.Console().Out());
    if (parsed->IsSet("json")) {
        TJsonTreeWriter writer(out, paths, levels);
        // `Start` and `Finish` enclose the loop so that several store files still make one JSON
        // document.
        writer.Start();
        for (TVMFolder* top : tops) {
            writer.Write(*top);
        }
        writer.Finish();
    } else {
        TTreeWriter writer(out, paths, levels);
        for (TVMFolder* top : tops) {
            writer.Write(*top);
        }
    }
    out.Flush();
    return ExitSuccess;
}
