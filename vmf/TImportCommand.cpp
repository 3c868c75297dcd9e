/*
 * Turns a document or folder into new store files. Run has the chosen format build them all in
 * memory, lets TImportText fail the import over refused characters, and works out and checks each
 * target before the first file is written. This order is what makes the "nothing was written"
 * messages true. Write then saves one file and has its pictures copied beside it; a dry run goes
 * through the same checks but stops short of saving.
 */
#include "vmf/TImportCommand.h"

#include <strings.h>

#include <filesystem>

#include "VM/TVestamoorFile.h"
#include "platform/Exception.h"
#include "vmf/EToolError.h"
#include "vmf/ExitStatus.h"
#include "vmf/ItemCounts.h"
#include "vmf/OutputFile.h"
#include "vmf/TConsole.h"
#include "vmf/TFormat.h"
#include "vmf/TFormats.h"
#include "vmf/TImportText.h"
#include "vmf/TToolContext.h"

namespace {

// A name the input gives for a store file may only name a file inside the output folder.
bool IsPlainName(const std::string& name) {
    // Names are joined to the output folder with "/", so "a/b" or ".." would lead out of it; "..a"
    // is an ordinary name and passes.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

const char* HelpText() {
    // Static, so that the returned pointer stays valid after the call; the text is put together
    // once, on the first call.
    static const std::string text =
        "Makes a new store file from IN:\n" + TFormats::Paragraphs(false) +
        "When STORE.VMF is an existing folder, each store file of IN is written into it\n"
        "under the name IN gives it. A header count that the exported file held wrong is\n"
        "written true, and import says so. Text is put in composed form (NFC) first;\n"
        "characters that Windows-1251 cannot hold are refused, naming the item and the\n"
        "character, and so are bytes that are no UTF-8. IN may be \"-\" for standard\n"
        "input where the format reads one document. Pictures that notes of another\n"
        "program show become picture notes, their files copied beside STORE.VMF.";
    return text.c_str();
}

}  // namespace

// The long option names are the keys that Run looks up, so a name changed here must change there
// too.
TImportCommand::TImportCommand()
    : TCommand({"import", "--from FORMAT IN STORE.VMF", "make a store file from JSON or Markdown",
                HelpText()},
               {{{"F", "from"}, "FORMAT", TFormats::Names(false), true},
                {{"r", "replace"}, "", "store characters that Windows-1251 cannot hold as \"?\""},
                {{"f", "force"}, "", "replace STORE.VMF if it exists"},
                {{"n", "dry-run"}, "", "read and report everything, write nothing"}}) {}

int TImportCommand::Run(const QStringList& arguments, TToolContext& context) {
    const auto parsed = Parse(arguments, context, 2, 2);
    // Without parsed arguments there is nothing to run, and that counts as success.
    if (!parsed) {
        return ExitSuccess;
    }
    const TFormat& format = ChosenFormat(*parsed, "from", false);
    const std::string in = parsed->Positional().at(0).toStdString();
    const std::string out = parsed->Positional().at(1).toStdString();
    const bool force = parsed->IsSet("force");
    std::error_code error;
    // With the error code, a path that does not exist yet gives false instead of an exception and
    // is taken as the name of a single file.
    const bool intoFolder = std::filesystem::is_directory(out, error);
    // A single file that must not be replaced is told before a large input is read.
    if (!intoFolder) {
        RefuseToReplace(out, force);
    }
    TImportText texts(in, parsed->IsSet("replace"), context.Console());
    files_ = format.Import({in, intoFolder}, texts, context);
    // Must follow Import, which feeds the texts, and precede the writing: it throws if any
    // character was refused.
    texts.Finish();
    const std::vector<std::string> targets = Targets(files_, out);
    // A loop of its own, so that one bad target among several stops the import before any file is
    // saved. Even with --force the input itself is refused as a target.
    for (const std::string& target : targets) {
        if (SameFile(target, in)) {
            throw EToolError(ExitUsage, target, "is the input itself; import never writes over it");
        }
        RefuseToReplace(target, force);
    }
    const bool dryRun = parsed->IsSet("dry-run");
    // Targets keeps the order of the files, so one index serves both lists.
    for (std::size_t i = 0; i < files_.size(); ++i) {
        Write(files_[i], targets[i], dryRun, context);
    }
    return ExitSuccess;
}

// Returns one path for each file, in the same order. If `out` is not a folder, the input must hold
// exactly one file, so an input with none is refused as well.
std::vector<std::string> TImportCommand::Targets(const std::vector<TImportedFile>& files,
                                                 const std::string& out) {
    std::error_code error;
    if (!std::filesystem::is_directory(out, error)) {
        if (files.size() != 1) {
            throw EToolError(ExitUsage, out,
                             "the input holds " + std::to_string(files.size()) +
                                 " store files; give a folder to write them into");
        }
        return {out};
    }
    std::vector<std::string> targets;
    for (const TImportedFile& file : files) {
        if (!IsPlainName(file.Name())) {
            throw EToolError(ExitUsage, out,
                             "the input gives no usable name for a store file (\"" + file.Name() +
                                 "\"); give the file's path instead of a folder");
        }
        // Two files of one name would overwrite each other; the window's platform does not tell
        // case apart in names either.
        for (const TImportedFile& other : files) {
            // Compared by address first, so that a file does not clash with itself. "Work.VMF" and
            // "work.vmf" count as one name.
            if (&other != &file && ::strcasecmp(other.Name().c_str(), file.Name().c_str()) == 0) {
                throw EToolError(ExitDamaged, out,
                                 "the input names two store files \"" + file.Name() + "\" and \"" +
                                     other.Name() + "\"; nothing was written");
            }
        }
        targets.push_back(out + "/" + file.Name());
    }
    return targets;
}

void TImportCommand::Write(const TImportedFile& file, const std::string& target, bool dryRun,
                           TToolContext& context) {
    TVestamoorFile& folder = file.Folder();
    const TItemCounts counts = CountItems(folder);
    const long long held = counts.Notes + counts.Folders;
    // Reported before the dry run returns, so that a dry run tells of it too. A header of 12 over
    // 7 notes and 3 folders is reported as 12 against 10; an input that gives no header count is
    // passed over.
    if (file.HeaderCount() && *file.HeaderCount() != held) {
        context.Console().Message(
            target, "the exported file's header counted " + std::to_string(*file.HeaderCount()) +
                        " items; the new file counts the " + std::to_string(held) + " it holds");
    }
    const std::string counted =
        Counted(counts.Notes, "note") + ", " + Counted(counts.Folders, "folder");
    if (dryRun) {
        context.Console().Print(target + ": would hold " + counted + "; nothing written\n");
        return;
    }
    try {
        // The store library's exception becomes the tool's own error here. It leaves the method,
        // so no pictures are copied for a file that was not saved.
        folder.SaveToFile(target);
    } catch (const Exception& e) {
        throw EToolError(ExitUsage, target, WriteFailure(e));
    }
    context.Console().Print(target + ": " + counted + "\n");
    CopyPictures(file, target, context);
}

// The pictures the notes show go beside the store file, where the picture notes look for them.
void TImportCommand::CopyPictures(const TImportedFile& file, const std::string& target,
                                  TToolContext& context) {
    // For a bare "Work.VMF" the parent path is empty, and the joined path is then relative to the
    // current directory.
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    for (const TImportedFile::TPicture& picture : file.Pictures()) {
        const std::filesystem::path copy = folder / picture.Name;
        std::error_code error;
        // symlink_status looks at the link itself, so a link whose target is gone also counts as
        // existing and is left alone.
        if (std::filesystem::exists(std::filesystem::symlink_status(copy, error))) {
            context.Console().Message(copy.string(),
                                      "already exists; kept, and the picture note names it");
            continue;
        }
        std::filesystem::copy_file(picture.Source, copy, error);
        // A picture that cannot be copied is only reported: the store file is already written, and
        // the remaining pictures still get their turn.
        if (error) {
            context.Console().Message(copy.string(), "cannot copy the picture " + picture.Source +
                                                         ": " + error.message());
        }
    }
}
