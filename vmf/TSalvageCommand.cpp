/*
 * Reads a damaged store file, drops what was only partly read and saves the rest as a new store
 * file. `Run` checks the two paths, then reads into `read_`; `ReadWhatReads` retries past a
 * damaged magic field, trims the folder in `read_` and returns the first part of the report. `Run`
 * counts and saves that same folder, so the trimming must come first. The report is printed only
 * after the save has succeeded.
 */
#include "vmf/TSalvageCommand.h"

#include "VM/TVestamoorFile.h"
#include "platform/Exception.h"
#include "platform/TWindows1251Encoder.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/ItemCounts.h"
#include "vmf/OutputFile.h"
#include "vmf/TConsole.h"
#include "vmf/TReadStop.h"
#include "vmf/TStoreFileRead.h"
#include "vmf/TToolContext.h"

namespace {

// The title a salvaged file gets when its own title did not read: its file name without the
// extension.
std::string TitleFromName(const std::string& path) {
    // Without a slash, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path is the
    // name.
    std::string name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // "old.notes.VMF" becomes "old.notes"; a name whose only dot comes first, such as ".VMF", is
    // kept instead of becoming empty.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

const TCommand::TDescription Description = {
    "salvage", "DAMAGED.VMF OUT.VMF", "write a store file with everything that reads",
    "Reads DAMAGED.VMF as far as it reads and writes OUT.VMF, a valid store file\n"
    "holding every note and folder that was read whole before the damage, in their\n"
    "places. When the magic field at the start of the header is damaged, the record\n"
    "behind the header is read all the same. When the file's own title did not\n"
    "read, the new file is titled after the file's name. Prints where reading\n"
    "stopped and how many items were kept. Never writes over DAMAGED.VMF."};

}  // namespace

TSalvageCommand::TSalvageCommand()
    : TCommand(Description, {{{"f", "force"}, "", "replace OUT.VMF if it exists"}}) {}
TSalvageCommand::~TSalvageCommand() = default;

int TSalvageCommand::Run(const QStringList& arguments, TToolContext& context) {
    const auto parsed = Parse(arguments, context, 2, 2);
    if (!parsed) {
        return ExitSuccess;
    }
    const std::string damaged = parsed->Positional().at(0).toStdString();
    const std::string out = parsed->Positional().at(1).toStdString();
    // Tested before `--force` is looked at, so that option cannot lift it.
    if (SameFile(damaged, out)) {
        throw EToolError(ExitUsage, out,
                         "is the damaged file itself; salvage never writes over it");
    }
    RefuseToReplace(out, parsed->IsSet("force"));
    read_ = std::make_unique<TStoreFileRead>(damaged, context.Progress());
    // A file that did not open is not `Damaged()` either; without this check `ReadWhatReads` would
    // report its empty folder as reading whole.
    if (!read_->Opened()) {
        throw EToolError(ExitUsage, damaged, "cannot open: " + read_->Reason());
    }
    // Taken before `ReadWhatReads`, which may replace the folder with one read without its file
    // header.
    const int headerCount = read_->Folder().HeaderCount();
    std::string report = ReadWhatReads(damaged, context);
    const TItemCounts counts = CountItems(read_->Folder());
    report += "kept " + Counted(counts.Notes + counts.Folders, "item") + ": " +
              Counted(counts.Notes, "note") + ", " + Counted(counts.Folders, "folder");
    // `MagicDamaged` stays true after the second read, so the count of a header that failed its
    // check is left out.
    if (!read_->MagicDamaged()) {
        report += " (the header counts " + std::to_string(headerCount) + ")";
    }
    try {
        read_->Folder().SaveToFile(out);
    } catch (const Exception& e) {
        throw EToolError(ExitUsage, out, e.Message());
    }
    context.Console().Print(report + "\nwrote " + out + "\n");
    return ExitSuccess;
}

// Reads past a damaged magic field and leaves in the folder only what was read whole; returns
// the lines that tell how reading went.
std::string TSalvageCommand::ReadWhatReads(const std::string& damaged, TToolContext& context) {
    std::string report = damaged + ": ";
    if (read_->MagicDamaged()) {
        report +=
            "the header's magic field is damaged; reading the record behind it\n" + damaged + ": ";
        read_->ReadRecordPastMagic(context.Progress());
    }
    if (!read_->Damaged()) {
        return report + "reads whole\n";
    }
    report += read_->Error() + "; " + read_->StopDescription() + "\n";
    // Fetched only now: `ReadRecordPastMagic` replaces the folder object, so an earlier reference
    // would dangle.
    TVestamoorFile& folder = read_->Folder();
    TReadStop stop(damaged, folder, read_->StoppedAt());
    stop.DropUnfinished();
    if (stop.TopUnfinished()) {
        // Saved and put back so that giving the folder a new title leaves its stamp as it was.
        const TDateTime stamp = folder.Stamp();
        folder.SetText(TWindows1251Encoder(true).Encode(TitleFromName(damaged)));
        folder.SetStamp(stamp);
        report += "the file's own title did not read; the new file is titled \"" +
                  TitleFromName(damaged) + "\"\n";
    }
    return report;
}
