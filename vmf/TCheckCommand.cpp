/*
 * Checks store files one after another and goes on past bad ones. Run expands each argument into
 * files, CheckFile reads one and prints its line, and WholeReport or DamageReport words the
 * result. Each step yields an exit status, and Run returns the highest.
 */
#include "vmf/TCheckCommand.h"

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

const TCommand::TDescription Description = {
    "check", "STORE...", "read each store file whole and report any damage",
    "Reads each store file whole, as the window reads it, and prints one line per\n"
    "file: \"ok\" with the count of notes and folders it holds, or \"damaged\" with the\n"
    "error the window shows for it, the byte offset at which reading stopped and\n"
    "the path of the last item read whole. A data folder stands for every store\n"
    "file in it; unlike the window, check goes on after a damaged file.\n"
    "Exits with status 1 when a file is damaged, 2 when one cannot be opened."};

}  // namespace

TCheckCommand::TCheckCommand() : TCommand(Description) {}

int TCheckCommand::Run(const QStringList& arguments, TToolContext& context) {
    const auto parsed = Parse(arguments, context, 1, -1);
    if (!parsed) {
        return ExitSuccess;
    }
    int status = ExitSuccess;
    for (const QString& store : parsed->Positional()) {
        std::vector<std::string> files;
        try {
            files = TStoreSet::FilesOf(store.toStdString());
        } catch (const EToolError& e) {
            context.Console().Message(e.File(), e.Message());
            // Taking the maximum works because the statuses grow with severity: a damaged file (1)
            // and one that cannot be opened (2) end in 2, in whatever order they come.
            status = std::max(status, e.ExitStatus());
        }
        // When FilesOf failed, the list is still empty, so this loop does nothing and the next
        // argument follows.
        for (const std::string& path : files) {
            status = std::max(status, CheckFile(path, context));
        }
    }
    return status;
}

int TCheckCommand::CheckFile(const std::string& path, TToolContext& context) {
    // The reference holds until the next emplace_back, which may move the elements; it must not be
    // kept beyond this call.
    TStoreFileRead& read = reads_.emplace_back(path, context.Progress());
    if (!read.Opened()) {
        context.Console().Message(path, "cannot open: " + read.Reason());
        return ExitUsage;
    }
    const bool damaged = read.Damaged();
    context.Console().Print(path + ": " + (damaged ? DamageReport(read) : WholeReport(read)) +
                            "\n");
    return damaged ? ExitDamaged : ExitSuccess;
}

// "ok" with the counts, and what the window passes over: a header count that is not the count
// of the items, bytes after the record.
std::string TCheckCommand::WholeReport(const TStoreFileRead& read) {
    const TVestamoorFile& folder = read.Folder();
    const TItemCounts counts = CountItems(folder);
    std::string report =
        "ok, " + Counted(counts.Notes, "note") + ", " + Counted(counts.Folders, "folder");
    if (folder.HeaderCount() != counts.Notes + counts.Folders) {
        report += "; the header counts " + Counted(folder.HeaderCount(), "item");
    }
    // Reading may end before the file does: in a file of 1200 bytes with reading stopped at 1000,
    // the report speaks of 200 bytes.
    if (read.StoppedAt() < read.FileSize()) {
        report += "; " + Counted(read.FileSize() - read.StoppedAt(), "byte") +
                  " after the record are not read";
    }
    return report;
}

std::string TCheckCommand::DamageReport(TStoreFileRead& read) {
    TVestamoorFile& folder = read.Folder();
    TReadStop stop(read.Path(), folder, read.StoppedAt());
    // This must come before LastWhole is asked and the path is built, so that both see the folder
    // as this call leaves it.
    stop.DropUnfinished();
    std::string report = "damaged: " + read.Error() + "; " + read.StopDescription() + "; ";
    // Damage may come before the first item is complete; then there is no item to give a path for.
    if (stop.LastWhole() == nullptr) {
        return report + "no item read whole";
    }
    TItemPath paths({&folder});
    return report + "last item read whole: " + paths.Of(*stop.LastWhole());
}
