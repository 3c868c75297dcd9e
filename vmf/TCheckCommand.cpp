#include "vmf/TCheckCommand.h"

#include <QCommandLineParser>

#include <algorithm>

#include "VM/TVestamoorFile.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/ItemCounts.h"
#include "vmf/TConsole.h"
#include "vmf/TItemPath.h"
#include "vmf/TReadStop.h"
#include "vmf/TStoreSet.h"
#include "vmf/TToolContext.h"

namespace {

const TCommand::TDescription kDescription = {
    "check", "check STORE...", "read each store file whole and report any damage",
    "Usage: vmf check STORE...\n"
    "Reads each store file whole, as the window reads it, and prints one line per\n"
    "file: \"ok\" with the count of notes and folders it holds, or \"damaged\" with the\n"
    "error the window shows for it, the byte offset at which reading stopped and\n"
    "the path of the last item read whole. A data folder stands for every store\n"
    "file in it; unlike the window, check goes on after a damaged file.\n"
    "Exits with status 1 when a file is damaged, 2 when one cannot be opened.\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help\n"};

}  // namespace

TCheckCommand::TCheckCommand() : TCommand(kDescription) {}

int TCheckCommand::Run(const QStringList& arguments, TToolContext& context) {
    QCommandLineParser parser;
    if (!Parse(parser, arguments, context, 1, -1)) {
        return ExitSuccess;
    }
    int status = ExitSuccess;
    for (const QString& store : parser.positionalArguments()) {
        std::vector<std::string> files;
        try {
            files = TStoreSet::FilesOf(store.toStdString());
        } catch (const EToolError& e) {
            context.Console().Message(e.File(), e.Message());
            status = std::max(status, e.ExitStatus());
        }
        for (const std::string& path : files) {
            status = std::max(status, CheckFile(path, context));
        }
    }
    return status;
}

int TCheckCommand::CheckFile(const std::string& path, TToolContext& context) {
    TStoreFileRead& read = reads_.emplace_back(path, context.Progress());
    if (!read.Opened()) {
        context.Console().Message(path, "cannot open: " + read.Reason());
        return ExitUsage;
    }
    TVestamoorFile& folder = read.Folder();
    std::string line = path + ": ";
    if (!read.Damaged()) {
        const TItemCounts counts = CountItems(folder);
        line += "ok, " + Counted(counts.notes, "note") + ", " + Counted(counts.folders, "folder");
        if (folder.HeaderCount() != counts.notes + counts.folders) {
            line += "; the header counts " + Counted(folder.HeaderCount(), "item");
        }
        if (read.StoppedAt() < read.FileSize()) {
            line += "; " + Counted(read.FileSize() - read.StoppedAt(), "byte") +
                    " after the record are not read";
        }
        context.Console().Print(line + "\n");
        return ExitSuccess;
    }
    TReadStop stop(path, folder, read.StoppedAt());
    stop.DropUnfinished();
    line += "damaged: " + read.Error() + "; " + read.StopDescription() + "; ";
    if (stop.LastWhole() == nullptr) {
        line += "no item read whole";
    } else {
        TItemPath paths({&folder});
        line += "last item read whole: " + paths.Of(*stop.LastWhole());
    }
    context.Console().Print(line + "\n");
    return ExitDamaged;
}
